/*
 * Bakes small made-up source folders and reads back the files and the pack that come out. A test
 * writes a catalogue and drawings into mFolder, calls bake(), and looks into the output folder
 * through result(). Faults in drawings come back as a list of messages, so an empty list means
 * success, while a faulty catalogue or text makes bake() throw. Baking again in the same folder
 * goes through the cache left by the run before.
 */
#include "bake/pipeline/Baker.h"

#include "bake/SourceFolder.h"
#include "bake/pictures/Encoding.h"
#include "engine/assets/AssetPack.h"
#include "engine/core/Error.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace plinkaroo {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

constexpr Pixel RED{.red = 255, .alpha = 255};
constexpr Pixel BLUE{.blue = 255, .alpha = 255};

// The two texts list their strings in different order, which lets a test see that the output
// follows the English one.
const std::string ENGLISH =
    "[strings]\nHello = Level ::level::\nBye = Bye\n[banners]\nwin = Won\n[stages]\n1 = Lea";
const std::string GERMAN =
    "[strings]\nBye = Tschüss\nHello = Stufe ::level::\n[banners]\nwin = Gewonnen\n[stages]\n1 = Wiese";

class BakerTest : public testing::Test {
protected:
    BakerTest()
    {
        mFolder.write("text/en.txt", ENGLISH);
        mFolder.write("text/de.txt", GERMAN);
    }

    void catalogue(const std::string& lines) const { mFolder.write("catalogue.txt", lines); }

    std::vector<std::string> bake() const
    {
        std::ostringstream log;
        return bakeAssets(mOptions, log);
    }

    std::string result(const std::string& name) const { return readSource(mOptions.output / name); }

    std::ptrdiff_t numCached() const
    {
        return std::distance(std::filesystem::directory_iterator(mOptions.output / "cache"), {});
    }

    SourceFolder mFolder;
    // Uses mFolder.path, so it has to be declared after mFolder.
    BakeOptions mOptions{.sources = mFolder.path, .output = mFolder.path / "out"};
};

TEST_F(BakerTest, FramesAreTrimmedStoredOnceAndExtruded)
{
    catalogue("1 A atlas a a.svg descriptor=D sd=2 lossless\n2 D descriptor a -");
    mFolder.draw("a.svg", R"(
        <for x="5..6"><frame name="dot{x}" width="20" height="10"><rect x="{x}" y="2" width="3" height="4" fill="red"/></frame></for>
        <frame name="full" width="3" height="3"><rect width="3" height="3" fill="blue"/></frame>
        <frame name="empty" width="9" height="9"/>)");
    ASSERT_THAT(bake(), IsEmpty());

    const json frames = json::parse(result("a.json"))["frames"];
    const Raster page = decodeWebP(asBytes(result("a.webp")));
    EXPECT_EQ(frames["dot5"]["size"], json({20, 10}));
    // At two pixels per unit the one-pixel margin is half a unit, so the dot at (5, 2) starts at
    // (4.5, 1.5).
    EXPECT_EQ(frames["dot5"]["offset"], json({4.5, 1.5}));
    EXPECT_EQ(frames["dot6"]["offset"], json({5.5, 1.5}));
    EXPECT_EQ(frames["dot5"]["rect"], frames["dot6"]["rect"]);
    EXPECT_TRUE(frames.contains("empty"));

    const std::array<int, 4> dot = frames["dot5"]["rect"];
    // 3 by 4 units become 6 by 8 pixels, and the margin adds one on each side.
    EXPECT_EQ(std::pair(dot[2], dot[3]), std::pair(8, 10));
    EXPECT_EQ(page.at(dot[0], dot[1]).alpha, 0);
    EXPECT_EQ(page.at(dot[0] + 1, dot[1] + 1), RED);

    const std::array<int, 4> full = frames["full"]["rect"];
    // The crop takes four pixels more on each side. They have to be blue as well, since the edge
    // is repeated outwards so that filtering there does not pick up a neighbour.
    EXPECT_THAT(page.cropped({{full[0] - 4, full[1] - 4}, {full[2] + 8, full[3] + 8}}).pixels,
                testing::Each(BLUE));
}

TEST_F(BakerTest, ThePackHoldsEveryDefinitionLanguageAndCompression)
{
    catalogue("1 A atlas a a.svg descriptor=D sd=1 hd=2 localised\n2 D descriptor a -\n"
              "3 B picture b b.svg sd=1 hd=2 compressed\n4 S strings strings.txt text\n"
              "5 E atlas e e.svg descriptor=F dxt5 use=near-size\n6 F descriptor e -");
    mFolder.draw("a.svg", R"svg(<frame name="win" width="{textWidth(tr('win'), 20)}" height="9"/>)svg");
    mFolder.draw("b.svg", "<rect width='20' height='10' fill='red'/>");
    mFolder.draw("e.svg", "<frame name='dot' width='7' height='6'><rect width='7' height='6' fill='red' "
                          "fill-opacity='0.5'/></frame>");
    ASSERT_THAT(bake(), IsEmpty());

    const std::string pack = result("assets.pack");
    std::string listing;
    for (const PackEntry& entry : readPack(asBytes(pack))) {
        // Spells an entry as id, language, + for high quality and c or b for the compression.
        listing += std::to_string(entry.id) + entry.language +
                   (entry.quality == TextureQuality::High ? "+" : "") +
                   (entry.format == PixelFormat::Dxt1   ? "c "
                    : entry.format == PixelFormat::Dxt5 ? "b "
                                                        : " ");
        EXPECT_EQ(entry.descriptor, entry.id == 1 ? 2 : entry.id == 5 ? 6 : NO_RESOURCE);
        // A plain picture's size is in layout units, so it stays 20 in both definitions.
        EXPECT_EQ(entry.width, entry.id == 3 ? 20 : 0);
    }
    // B comes as WebP and DXT1 in both definitions; E has DXT5 in place of WebP; the strings are a
    // single entry for all languages.
    EXPECT_EQ(listing, "1de 1de+ 1en 1en+ 2de 2de+ 2en 2en+ 3 3c 3+ 3+c 4 5b 6 ");
    EXPECT_NE(result("a.de.json"), result("a.en.json"));
    // 20 by 10 units at hd=2 are 40 by 20 pixels, and DXT1 takes half a byte per pixel, which
    // makes 400. The first four bytes are not part of the deflated blocks.
    EXPECT_EQ(inflateBytes(asBytes(result("b.hd.dxt1").substr(4))).size(), 40 * 20 / 2);

    // Its colour stays premultiplied.
    const std::string file = result("e.dxt5");
    const ByteView dots = asBytes(file);
    const Image page = Image::decodeDxt5(Image::sizeOfBlocks(dots), Image::blocksOf(dots));
    const std::array<int, 4> dot = json::parse(result("e.json"))["frames"]["dot"]["rect"];
    EXPECT_EQ(std::pair(page.size.x % 4, page.size.y % 4), std::pair(0, 0)) << "whole blocks";
    EXPECT_EQ(page.at({page.size.x - 1, 0}), 0U) << "the column that rounds the page up to whole blocks";
    // Three pixels in lies well inside the dot. Half opacity gives alpha 128, and red, multiplied
    // by it, 128 instead of 255; the tolerance is for the lossy blocks.
    EXPECT_NEAR(page.at({dot[0] + 3, dot[1] + 3}) >> 24, 128, 2);
    EXPECT_NEAR(page.at({dot[0] + 3, dot[1] + 3}) >> 16 & 0xFF, 128, 4) << "premultiplied red";
    EXPECT_EQ(page.at({dot[0] + 3, dot[1] + 3}) & 0xFFFF, 0U);
    // The number of strings comes first, then each language with its strings in English order:
    // Hello before Bye, though the German text has them the other way round.
    EXPECT_EQ(result("strings.txt"), "2\nde\nStufe ::level::\nTschüss\nen\nLevel ::level::\nBye\n");
}

TEST_F(BakerTest, AFontHasKerningLigaturesAndTheLettersOfEveryLanguage)
{
    catalogue("1 A font a a.svg descriptor=D\n2 D descriptor a -");
    mFolder.draw("a.svg", "<glyph size='20' characters='text'><path d='{outline}'/></glyph>");
    ASSERT_THAT(bake(), IsEmpty());

    const json font = json::parse(result("a.json"));
    const auto advanceOf = [&](char32_t character) -> double {
        // Glyphs are keyed by code point in decimal, so ü is 252.
        return font["glyphs"].at(std::to_string(character))["advance"];
    };
    EXPECT_GT(advanceOf(U'ü'), 0);
    EXPECT_NEAR(advanceOf(U'ﬀ'), 2 * advanceOf('f'), 1);
    using Kerning = std::vector<std::tuple<int, int, double>>;
    EXPECT_THAT(font["kerning"].get<Kerning>(),
                testing::Contains(testing::FieldsAre('A', 'V', testing::Lt(0))));
}

TEST_F(BakerTest, TheMapDescriptionGathersLayoutsDecorationsAndNames)
{
    catalogue("1 M maps maps.json maps.json\n2 A atlas a a.svg descriptor=D untrimmed look=1 layout=0\n3 D "
              "descriptor a -");
    mFolder.draw("a.svg", "<for each='name x' in='tree 30; bush 10'><frame name='{name}' x='{x}' y='5' "
                          "width='2' height='2'/></for>");
    const json source = {{"distribution", {1, 1}},
                         {"colors", {"1", "2", "3", "4"}},
                         {"paths", json::array({std::array<std::array<int, 8>, 19>{}})},
                         {"numbers", json::array({std::array<std::array<int, 2>, 20>{}})}};
    mFolder.write("maps.json", source.dump());
    ASSERT_THAT(bake(), IsEmpty());

    const json maps = json::parse(result("maps.json"));
    // 19 curves of 8 numbers each, written as one flat list.
    EXPECT_EQ(maps["paths"][0].size(), 152);
    // The decorations of look 1, each as x and y: bush comes before tree although it was drawn
    // after it.
    EXPECT_EQ(maps["candy"][1], json({10, 5, 30, 5})) << "in the order of the frames' names";
    EXPECT_EQ(maps["names"]["1"]["de"], "Wiese");
}

TEST_F(BakerTest, ADecorationFollowsItsLayoutsRouteWhenThatMoves)
{
    catalogue("1 M maps maps.json maps.json\n2 A atlas a a.svg descriptor=D untrimmed look=0 layout=0\n3 D "
              "descriptor a -");
    mFolder.draw("a.svg",
                 "<frame name='post' x='{routeX(2.5, 7)}' y='{routeY(2.5, 7)}' width='2' height='2'/>");

    for (const int y : {100, 200}) {
        json eastwards;
        // Evenly spaced control points make each curve a straight line run at even speed, so place
        // 2.5 is x = 2.5 * 30 = 75. The 7 moves the post sideways, to y + 7.
        for (int x = 0; x < 19 * 30; x += 30)
            eastwards.push_back({x, y, x + 10, y, x + 20, y, x + 30, y});
        const json source = {{"distribution", {1, 1}},
                             {"colors", {"1", "2"}},
                             {"paths", json::array({eastwards})},
                             {"numbers", json::array({std::array<std::array<int, 2>, 20>{}})}};
        // Only the route changes in the second round; the decoration has to move with it although
        // its drawing is untouched.
        mFolder.write("maps.json", source.dump());
        ASSERT_THAT(bake(), IsEmpty());
        EXPECT_EQ(json::parse(result("maps.json"))["candy"][0], json({75, y + 7}));
    }

    // 19 curves allow places from 0 to 19.
    mFolder.draw("a.svg", "<frame name='post' x='{routeX(19.5)}' y='0' width='2' height='2'/>");
    EXPECT_THAT(bake(), testing::Contains(HasSubstr("19.5 is no place on the route")));
}

TEST_F(BakerTest, OnlyWhatAnEditTouchesIsBakedAgainAndToTheSameBytes)
{
    catalogue("1 A picture a a.svg\n2 B atlas b b.svg descriptor=D\n3 D descriptor b -");
    mFolder.draw("tints.svg", "<let a='red' b='blue'/>");
    mFolder.draw("a.svg", "<import href='tints.svg'/><circle r='9' fill='{a}'/>");
    mFolder.draw("b.svg", "<import href='tints.svg'/><clip name='' from='1' to='30' width='9' "
                          "height='9'><circle r='{n / 4}' fill='{b}'/></clip>");
    bake();
    const std::string pack = result("assets.pack");
    const auto packedAt = last_write_time(mOptions.output / "assets.pack");

    // Cut to 20 bytes, the cached results are unusable. Baking must notice that, and since the
    // pack comes out the same it is not written again.
    for (const auto& entry : std::filesystem::directory_iterator(mOptions.output / "cache"))
        resize_file(entry.path(), 20);
    EXPECT_THAT(bake(), IsEmpty()) << "a damaged cache is mended";
    EXPECT_TRUE(last_write_time(mOptions.output / "assets.pack") == packedAt);

    mFolder.draw("tints.svg", "<let a='green' b='blue'/>");
    bake();
    // Both drawings import the tints but only A uses the changed one: two results for A and one
    // for B.
    EXPECT_EQ(numCached(), 3);
    EXPECT_NE(result("assets.pack"), pack);
}

TEST_F(BakerTest, BadSourcesAreNamedAndKeepThePackBackUnlessToldOtherwise)
{
    catalogue(
        "1 A atlas a a.svg descriptor=D size=1\n2 B atlas b a.svg descriptor=D size=2\n3 D descriptor d -\n"
        "4 C picture c c.svg sd=300");
    mFolder.draw("a.svg", "<frame name='a' width='{size}' height='1'/>");
    mFolder.draw("c.svg", "");
    // A and B share descriptor D but have frames 1 and 2 wide, so no single descriptor fits both.
    EXPECT_THAT(bake(), ElementsAre(HasSubstr("c.svg: a side is longer"),
                                    HasSubstr("a.svg: the frames or glyphs of B differ")));
    EXPECT_FALSE(exists(mOptions.output / "assets.pack"));

    mOptions.keepGoing = true;
    bake();
    EXPECT_EQ(readPack(asBytes(result("assets.pack"))).size(), 2);

    // The same id twice throws at once, naming the second line.
    catalogue("1 A picture a a.svg\n1 B picture b b.svg");
    EXPECT_THAT([this] { bake(); }, ThrowsMessage<Error>(HasSubstr("catalogue.txt:2: ")));
}

TEST_F(BakerTest, ATextThatTheGameCouldNotShowIsRefused)
{
    struct Fault {
        std::string good, bad, cause;
    };
    catalogue("1 S strings strings.txt text");
    for (const Fault& fault : std::vector<Fault>{{"Tschüss", "Maerz", "ligature"},
                                                 {"Tschüss", "Пока", "lacks a character"},
                                                 {"::level::", "::stufe::", "placeholders"},
                                                 {"1 = Wiese", "", "lacks 1"},
                                                 {"Wiese", "Wiese\n2 = Wald", "unknown key 2"}}) {
        // Each round starts from a fresh copy, so it holds just one fault. The good text must
        // occur in GERMAN, or replace() throws.
        mFolder.write("text/de.txt",
                      std::string(GERMAN).replace(GERMAN.find(fault.good), fault.good.size(), fault.bad));
        EXPECT_THAT([this] { bake(); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("de.txt"), HasSubstr(fault.cause))));
    }
}

} // namespace
} // namespace plinkaroo
