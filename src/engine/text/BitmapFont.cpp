/*
 * Reads a font's measures, glyphs and kerning from the descriptor of its page and answers lookups
 * by code point. Ligatures do not come from the descriptor but are added by the caller. A lookup
 * that finds nothing gives null or 0 and does not throw.
 */
#include "engine/text/BitmapFont.h"

#include "engine/graphics/Descriptor.h"

#include <utility>

namespace plinkaroo {

BitmapFont::BitmapFont(std::shared_ptr<Texture> page) : mPage(std::move(page))
{
    const nlohmann::json descriptor = readDescriptor(mPage->id());
    mSize = descriptor.at("size");
    mLineHeight = descriptor.at("lineHeight");
    mBase = descriptor.at("base");
    mPadding = descriptor.at("padding");

    // The keys are decimal text: "65" is the letter A.
    for (const auto& [codePoint, entry] : descriptor.at("glyphs").items())
        mGlyphs[std::stoi(codePoint)] = {readFrame(entry, descriptor.at("scale")), entry.at("advance")};
    for (const nlohmann::json& pair : descriptor.at("kerning"))
        mKerning[{pair.at(0).get<int>(), pair.at(1).get<int>()}] = pair.at(2);
}

const BitmapFont::Glyph* BitmapFont::findGlyph(char32_t codePoint) const
{
    const auto found = mGlyphs.find(codePoint);
    return found == mGlyphs.end() ? nullptr : &found->second;
}

double BitmapFont::kerning(char32_t left, char32_t right) const
{
    const auto found = mKerning.find({left, right});
    return found == mKerning.end() ? 0 : found->second;
}

double BitmapFont::widthOf(std::u32string_view line) const
{
    double width = 0;
    char32_t previous = 0;
    for (const char32_t codePoint : line) {
        // A code point without a glyph is skipped and leaves `previous` alone, so its neighbours
        // are kerned as a pair. Advances of 10 and 8 with a kerning of -1 make 17.
        if (const Glyph* glyph = findGlyph(codePoint))
            width += kerning(std::exchange(previous, codePoint), codePoint) + glyph->advance;
    }
    return width;
}

void BitmapFont::addLigature(char32_t first, char32_t second, char32_t glyph)
{
    mLigatures[{first, second}] = glyph;
}

char32_t BitmapFont::ligature(char32_t first, char32_t second) const
{
    const auto found = mLigatures.find({first, second});
    return found == mLigatures.end() ? 0 : found->second;
}

} // namespace plinkaroo
