/*
 * Goes through the pack embedded in the program and checks that its entries decode, agree with
 * each other and cover every language. Some tests read the raw entries in mPack, which include
 * each variant; others ask the global registry, fonts and localisation, which give what is
 * current. stringsIn() changes the selected language and leaves it changed. The glyph tests gather
 * what a font lacks into a string, so a failure shows the characters.
 */
#include "board/StageInfo.h"
#include "engine/audio/VorbisReader.h"
#include "engine/core/Strings.h"
#include "engine/text/BitmapFont.h"
#include "generated/Resources.h"
#include "support/Device.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace plinkaroo {
namespace {

using nlohmann::json;
using testing::ElementsAreArray;
using testing::IsEmpty;

// In alphabetical order, because a std::set of the found languages is compared with it element by
// element.
const std::vector<std::string> LANGUAGES = {"de", "en", "es", "fr", "it", "nl", "pl", "pt", "tr"};

std::string nameOf(const PackEntry& entry)
{
    return entry.path + (entry.quality == TextureQuality::High ? " hd " : " ") +
           (entry.format == PixelFormat::Dxt1 ? "dxt1 " : "") + entry.language;
}

/// The frames or glyphs of a descriptor.
const json& piecesOf(const json& descriptor)
{
    return descriptor.at(descriptor.contains("glyphs") ? "glyphs" : "frames");
}

/// What layout code can see of a descriptor.
json metricsOf(const json& descriptor)
{
    // Rects are left out, as they differ between pages of different resolution. Names stay as
    // keys, so a frame missing in one variant shows up too. A glyph counts with its advance, a
    // frame with its size.
    json metrics = {{"lineHeight", descriptor.value("lineHeight", 0.0)}};
    for (const auto& [name, piece] : piecesOf(descriptor).items())
        metrics[name] = piece.at(piece.contains("size") ? "size" : "advance");
    return metrics;
}

Image decode(const PackEntry& picture)
{
    // Block data states its own size; WebP needs none passed in, so the empty Point is not used
    // there.
    const Point size = picture.isBlocks() ? Image::sizeOfBlocks(picture.data) : Point{};
    switch (picture.format) {
    case PixelFormat::Dxt1: return Image::decodeDxt1(size, Image::blocksOf(picture.data));
    case PixelFormat::Dxt5: return Image::decodeDxt5(size, Image::blocksOf(picture.data));
    default: return Image::decodeWebP(picture.data);
    }
}

std::string missingGlyphs(ResourceId font, std::string_view text)
{
    std::string missing;
    while (!text.empty()) {
        // takeCodePoint() shortens text from the front, so the bytes from start to the new
        // beginning are the whole character, for instance two bytes for ü.
        const char* start = text.data();
        if (!textures().font(font)->findGlyph(takeCodePoint(text)))
            missing.append(start, text.data());
    }
    return missing;
}

std::vector<std::string> stringsIn(const std::string& language)
{
    // The selection comes first, since the strings are one file for all languages and the import
    // picks from it.
    localisation().selectLanguage(language);
    localisation().importStrings(asText(assetRegistry().data(res::STRINGS)));
    std::vector<std::string> strings;
    for (int key = 0; key < str::COUNT; ++key)
        strings.push_back(translate(StringId{key}));
    return strings;
}

class PackTest : public testing::Test {
protected:
    json descriptorOf(const PackEntry& page) const
    {
        for (const PackEntry& entry : mPack) {
            if (entry.id == page.descriptor && entry.quality == page.quality &&
                entry.language == page.language)
                return json::parse(asText(entry.data));
        }
        throw Error("no descriptor for " + nameOf(page));
    }

    Device mDevice;
    const std::vector<PackEntry> mPack = readPack(embeddedPack());
};

TEST_F(PackTest, ALocalisedAssetHasAllNineLanguagesInEachDefinition)
{
    std::map<std::pair<ResourceId, TextureQuality>, std::set<std::string>> languages;
    for (const PackEntry& entry : mPack) {
        if (!entry.language.empty())
            languages[{entry.id, entry.quality}].insert(entry.language);
    }
    // Without this the loop could pass with nothing in the map.
    EXPECT_TRUE(languages.contains({res::MESSAGES, TextureQuality::High}));
    for (const auto& [variant, found] : languages)
        EXPECT_THAT(found, ElementsAreArray(LANGUAGES)) << assetRegistry().path(variant.first);
}

TEST_F(PackTest, EveryVariantOfEveryPictureDecodesShowsSomethingAndHoldsItsFrames)
{
    for (const PackEntry& entry : mPack) {
        if (!entry.isPicture())
            continue;
        SCOPED_TRACE(nameOf(entry));
        const Image image = decode(entry);
        // Finds two neighbouring pixels that differ; reaching the end means a picture of one
        // colour throughout.
        EXPECT_NE(std::ranges::adjacent_find(image.pixels, std::not_equal_to()), image.pixels.end());
        // A plain picture has no descriptor; atlases and fonts go on.
        if (entry.kind == AssetKind::Picture)
            continue;

        const json descriptor = descriptorOf(entry);
        for (const auto& [name, piece] : piecesOf(descriptor).items()) {
            const auto [x, y, width, height] = piece.at("rect").get<std::array<int, 4>>();
            EXPECT_TRUE(x + width <= image.size.x && y + height <= image.size.y) << name;
        }
    }
}

TEST_F(PackTest, LayoutIsTheSameInEveryDefinitionAndLanguage)
{
    std::map<ResourceId, json> firstSeen;
    for (const PackEntry& entry : mPack) {
        const json metrics = entry.kind == AssetKind::Descriptor ? metricsOf(json::parse(asText(entry.data)))
                                                                 : json{entry.width, entry.height};
        // emplace() keeps the value already there, so each later variant is compared with the
        // first one of its id.
        const json& first = firstSeen.emplace(entry.id, metrics).first->second;
        EXPECT_THAT(json::diff(first, metrics), IsEmpty()) << nameOf(entry);
    }
}

TEST_F(PackTest, EverySoundDecodesToItsEndAndCanBeHeard)
{
    // About 3 percent of the 16-bit peak of 32767.
    constexpr int AUDIBLE = 1000;

    for (const PackEntry& entry : mPack) {
        if (entry.kind != AssetKind::Sound)
            continue;
        VorbisReader reader(entry.data);
        std::vector<std::int16_t> samples(reader.numFrames() * reader.channels());
        // A frame has one sample per channel, so 100 stereo frames must yield 200 samples.
        EXPECT_EQ(reader.read(samples), samples.size()) << nameOf(entry);
        EXPECT_TRUE(std::ranges::any_of(samples, [](int sample) { return sample > AUDIBLE; }))
            << nameOf(entry);
    }
}

TEST_F(PackTest, EveryLanguageHasEveryStringAndTheFontsToShowIt)
{
    const std::vector<std::string> english = stringsIn("en");
    for (const std::string& language : LANGUAGES) {
        SCOPED_TRACE(language);
        const std::vector<std::string> strings = stringsIn(language);
        EXPECT_EQ(strings == english, language == "en") << "a language that is missing falls back to English";
        for (const std::string& text : strings) {
            EXPECT_NE(text, "");
            // Digits are added because placeholders such as ::level:: are filled with numbers.
            for (const ResourceId font : {res::DIALOG_FONT_A, res::DIALOG_FONT_B, res::OVERLAY_FONT})
                EXPECT_EQ(missingGlyphs(font, text + "0123456789"), "") << text;
        }
    }
}

TEST_F(PackTest, EveryStageHasANameInEveryLanguageAndTheFontsToShowIt)
{
    // Keyed by stage number as text, then by language; at() throws on a gap, which fails the test.
    const json names = json::parse(asText(assetRegistry().data(res::MAPS))).at("names");
    for (int stage = 1; stage <= StageInfo::NUM_STAGES; ++stage) {
        const LevelMapAssets assets(stage);
        EXPECT_EQ(missingGlyphs(assets.waypointLevelNumbers.page, "0123456789"), "");
        for (const std::string& language : LANGUAGES) {
            const std::string name = names.at(std::to_string(stage)).at(language);
            for (const ResourceId font : {assets.stageName.page, res::DIALOG_FONT_A, res::OVERLAY_FONT})
                EXPECT_EQ(missingGlyphs(font, name), "") << name;
        }
    }
}

TEST_F(PackTest, TheNumberFontsHaveWhatTheirFieldsShow)
{
    // Nothing but these characters is required of the number fonts, so a new symbol in a field has
    // to be added here.
    EXPECT_EQ(missingGlyphs(res::HUD_FONT, "0123456789 %/"), "");
    EXPECT_EQ(missingGlyphs(res::LEVEL_FONT, "0123456789"), "");
    EXPECT_EQ(missingGlyphs(res::PROFONT, "0123456789."), "");
}

} // namespace
} // namespace plinkaroo
