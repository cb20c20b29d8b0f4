/*
 * Renders small scenes into a 200 by 200 window and compares pixels, draw lists or measurements
 * with values worked out by hand or with a second rendering made another way. A stage supplies the
 * device, the render service and its scene; a test fills the scene, runs a frame and reads the
 * screenshot. Where two pictures are compared, a further check often makes sure that something was
 * visible, since two empty pictures would agree as well. The later tests cover clips, text fitting
 * and languages, mostly on a stage that does not render.
 */
#include "engine/graphics/FrameChanges.h"
#include "engine/graphics/Picture.h"
#include "engine/graphics/RenderService.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Text.h"
#include "generated/Resources.h"
#include "support/Device.h"

#include <gmock/gmock.h>

#include <malloc.h>

namespace plinkaroo {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Color RED = 0xFF0000;
constexpr Color BLUE = 0x0000FF;
constexpr Color GREEN = 0x00FF00;
// Frames 0 to 65 at a sixtieth of a second each, so one run takes 66 ticks of the loop.
constexpr Clip POP{res::BUBBLE_POP, "bubble_pop/", 0, 65, 1.0 / 60};

// Returns the largest gap in any one of the three colour channels and leaves the top byte, alpha,
// out. For 0x800080 and 0x7F0084 the gaps are 1, 0 and 4, so the result is 4.
int difference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    // The channels are cast to int before they are subtracted, as an unsigned difference below
    // zero would wrap to a huge number.
    for (const int shift : {0, 8, 16})
        largest = std::max(
            largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return largest;
}

// Allows each channel to be off by 2, as blending halves and rounds: half of 255 may come out as
// 127 or 128.
MATCHER_P(IsColor, color, "")
{
    *result_listener << "which is 0x" << std::hex << arg;
    return difference(arg, color) <= 2;
}

// Averages the largest channel gap over all pixels, so a few stray pixels hardly count. Both
// images must have the same size and at least one pixel, as b is read at the indices of a and the
// sum is divided by their number.
double meanDifference(const Image& a, const Image& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += difference(a.pixels[i], b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

// The device is the base class and is therefore complete before the members below reach into its
// loop. Tests that only measure pass false for rendering and must not rely on shot().
struct Stage : Device {
    explicit Stage(bool rendering = true, bool keepsPixels = false)
        : Device({.windowSize = {200, 200}, .rendering = rendering, .keepsPixels = keepsPixels})
    {}

    // Runs one frame before it reads the window, so changes made to the scene since the last shot
    // are in the picture. Clips and other timed things move on by that frame too.
    Image shot()
    {
        frames(1);
        return host.screenshot();
    }

    RenderService& service = loop.root().add<RenderService>();
    Group& scene = service.scene();
};

TEST(Rendering, SpritesAreTransformedFadedAndBlendedInOrder)
{
    Stage stage;
    // The pointer is kept although it is hardly used: a sprite leaves its scene when its SpritePtr
    // is reset or goes out of scope.
    const SpritePtr floor = makeSolidSprite(&stage.scene, BLUE, {200, 100});
    Group group(&stage.scene);
    group.position = {100, 20};
    group.rotation = 90;
    group.alpha = 0.5;
    const SpritePtr veil = makeSolidSprite(&group, RED, {40, 20});
    const SpritePtr glow = makeSolidSprite(&stage.scene, RED, {20, 20});
    glow->additive = true;

    const Image shot = stage.shot();
    EXPECT_THAT(shot.at({150, 50}), IsColor(BLUE));
    EXPECT_THAT(shot.at({150, 150}), IsColor(BLACK));
    // Turned by 90 degrees about (100, 20), a local point (x, y) lands on (100 - y, 20 + x), so
    // the 40 by 20 veil covers x from 80 to 100 and y from 20 to 60. Half red over blue gives
    // 0x800080.
    EXPECT_THAT(shot.at({90, 55}), IsColor(0x800080)) << "turned clockwise, so down and to the left";
    // Additive red leaves the blue beneath it whole; drawn normally it would have replaced it.
    EXPECT_THAT(shot.at({10, 10}), IsColor(0xFF00FF));
    EXPECT_TRUE(veil->hitTest({90, 55}));
    // This point would be inside the veil if the group were not turned.
    EXPECT_FALSE(veil->hitTest({110, 30}));

    // The floor is opaque, so once it is last in the order the veil no longer shows.
    floor->bringToFront();
    EXPECT_THAT(stage.shot().at({90, 55}), IsColor(BLUE));
}

TEST(Rendering, AGroupThatFadesAsOneShowsNoneOfItsPartsThroughAnother)
{
    Stage stage;
    const SpritePtr floor = makeSolidSprite(&stage.scene, BLUE, windowSize());
    Group veil(&stage.scene);
    veil.fadesAsOne = true;
    veil.alpha = 0.5;
    // Opaque and as large as the window, and yet the floor must show through it.
    const SpritePtr cover = makeSolidSprite(&veil, GREEN, windowSize());
    const SpritePtr patch = makeSolidSprite(&veil, RED, {40, 40});
    patch->position = {20, 20};
    Group inner(&veil);
    inner.fadesAsOne = true;
    inner.alpha = 0.5;
    std::vector<SpritePtr> twins;
    for (int i = 0; i < 2; ++i) {
        twins.push_back(makeSolidSprite(&inner, WHITE, {40, 40}));
        twins.back()->position = {120, 120};
    }

    const Image shot = stage.shot();
    EXPECT_THAT(shot.at({10, 10}), IsColor(0x008080));
    // Within the group red first replaces green, and only then is the result halved over blue.
    // Faded one by one, the parts would leave a quarter of the green in this pixel.
    EXPECT_THAT(shot.at({40, 40}), IsColor(0x800080)) << "the cover does not show through the patch";
    // Worked from the inside out: white at half over green is 0x80FF80, and that at half over blue
    // is 0x4080C0. Twins faded singly would cover three quarters of the green instead of half.
    EXPECT_THAT(shot.at({140, 140}), IsColor(0x4080C0)) << "nor one twin through the other";

    veil.alpha = 1;
    EXPECT_THAT(stage.shot().at({140, 140}), IsColor(0x80FF80));
    veil.alpha = 0.5;
    inner.alpha = 0;
    // An inner group at alpha 0 adds nothing, which leaves the cover at half over the floor.
    EXPECT_THAT(stage.shot().at({140, 140}), IsColor(0x008080));
}

TEST(Rendering, ACroppedGroupShowsWhatLiesWithinItsBoxAsItWouldUncropped)
{
    Stage stage;
    const SpritePtr floor = makeSolidSprite(&stage.scene, BLUE, {200, 60});
    Group group(&stage.scene);
    group.position = {20, 30};
    group.setScale(2);
    // Upright and turned, a picture and a plain colour, and in a group of its own that reaches out.
    const SpritePtr bubble = makeSprite(&group, res::SPRITES, "bubble_color2");
    bubble->setScale(0.5);
    bubble->rotation = 30;
    Group inner(&group);
    const SpritePtr bar = makeSolidSprite(&inner, RED, {90, 10});
    bar->position = {-10, 45};
    bar->rotation = -20;
    // Comes after the group in the order and lies outside its box, so it would be missing if the
    // crop still held once the group is drawn.
    const SpritePtr cover = makeSolidSprite(&stage.scene, GREEN, {20, 20});
    cover->position = {170, 170};

    // Three uncropped shots serve as references: with everything, without the inner group, and
    // without the whole group. Each pixel of the cropped shot must equal the one that fits its
    // place.
    const Image whole = stage.shot();
    inner.visible = false;
    const Image withoutInner = stage.shot();
    group.visible = false;
    const Image without = stage.shot();
    // Both must be visible again before the cropped shot, or it would match the references for the
    // wrong reason.
    inner.visible = group.visible = true;
    group.crop = Box{10, 5, 60, 55};
    inner.crop = Box{0, 0, 200, 40};
    const Image cropped = stage.shot();

    // The group's crop in window coordinates: x from 20 + 2 * 10 = 40 to 20 + 2 * 60 = 140, and y
    // from 30 + 2 * 5 = 40 to 30 + 2 * 55 = 140.
    const Box shown{40, 40, 140, 140};
    // The inner crop ends at 30 + 2 * 40 = 110; its other sides lie outside the group's crop,
    // which limits it there.
    const Box shownOfInner{40, 40, 140, 110};
    int numShown = 0;
    int numHidden = 0;
    int numHiddenOfInner = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Tests the centre of the pixel, so none falls exactly on an edge of a box.
            const Vec2 pixel{x + 0.5, y + 0.5};
            const Image& wanted = !shown.contains(pixel)         ? without
                                  : shownOfInner.contains(pixel) ? whole
                                                                 : withoutInner;
            // Asserts rather than expects, so a broken crop ends the test at the first wrong pixel
            // instead of reporting thousands.
            ASSERT_LE(difference(cropped.at({x, y}), wanted.at({x, y})), 2) << x << ", " << y;
            const bool isOfGroup = difference(whole.at({x, y}), without.at({x, y})) > 2;
            (shown.contains(pixel) ? numShown : numHidden) += isOfGroup;
            // Compares addresses to learn which reference was chosen. This counts pixels between y
            // 110 and 140 where the inner group would show if it were not cropped.
            numHiddenOfInner +=
                &wanted == &withoutInner && difference(whole.at({x, y}), wanted.at({x, y})) > 2;
        }
    }
    // Without these counts the test would also pass if the group drew nothing, or nothing that the
    // crops cut off.
    EXPECT_GT(numShown, 1000);
    EXPECT_GT(numHidden, 1000);
    EXPECT_GT(numHiddenOfInner, 100);
}

TEST(Rendering, ACroppedGroupMeasuresOnlyWhatShowsOfIt)
{
    Stage stage(false);
    Group group(&stage.scene);
    group.position = {20, 30};
    group.setScale(2);
    const SpritePtr bar = makeSolidSprite(&group, RED, {90, 10});
    bar->position = {-10, 5};
    const Box whole = group.bounds();
    group.crop = Box{10, 0, 60, 55};
    // Uncropped, the bar spans x from 20 - 20 = 0 to 160, and the crop narrows that to 40 to 140.
    // The crop's y range, 30 to 140, holds the bar's 40 to 60, so the height stays.
    EXPECT_EQ(group.bounds(), (Box{40, whole.minY, 140, whole.maxY}));
    // Starts at x = 220 in the window, past the bar's end at 160, so nothing remains to be
    // measured.
    group.crop = Box{100, 0, 120, 55};
    EXPECT_TRUE(group.bounds().isEmpty());
}

TEST(Rendering, EveryVariantOfAPictureLooksAlike)
{
    const auto draw = [](TextureQuality quality, bool compressed) {
        Stage stage;
        // The variant is chosen before any sprite asks for its picture, and each call has a new
        // stage, so no texture of another variant is carried over.
        assetRegistry().quality = quality;
        assetRegistry().useCompressedTextures = compressed;
        stage.scene.addSprite(res::BG0, {}, {-800, -800});
        stage.scene.addSprite(res::SPRITES, "bubble_color1", {30, 30});
        return stage.shot();
    };

    const Image standard = draw(TextureQuality::Standard, false);
    // The comparisons below could not notice red and blue being swapped in all variants alike, so
    // one pixel is checked by itself.
    const std::uint32_t rim = standard.at({100, 150});
    EXPECT_GT(rim >> 16 & 0xFF, 2 * (rim & 0xFF)) << "the first colour is red, not blue";
    EXPECT_LT(meanDifference(standard, draw(TextureQuality::High, false)), 8);
    EXPECT_LT(meanDifference(standard, draw(TextureQuality::Standard, true)), 8);
}

/// Premultiplied, no channel of a pixel is brighter than its alpha.
std::uint32_t heldToAlpha(std::uint32_t pixel)
{
    // For 0x40FF2010 alpha is 0x40, so red drops from 0xFF to 0x40 while 0x20 and 0x10 stay:
    // 0x40402010.
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t held = pixel & 0xFF000000;
    for (const int shift : {0, 8, 16})
        held |= std::min(pixel >> shift & 0xFF, alpha) << shift;
    return held;
}

// Draws a frame straight from its compressed atlas, then again from a plain image cut out of the
// unpacked page, and compares the two pixel by pixel.
TEST(Rendering, AFrameOfDxt5BlocksDrawsAsItsPixelsWouldWithoutBlocks)
{
    constexpr ResourceId UNPACKED = 65535;
    constexpr std::string_view FRAME = "puppy/0000";
    int numHeld = 0;
    const auto draw = [&](bool unpacked) {
        Stage stage;
        // A fatal assertion cannot be used in a lambda that returns an image, so this one only
        // records a failure.
        EXPECT_EQ(assetRegistry().entry(res::PUPPY).format, PixelFormat::Dxt5);
        if (!unpacked) {
            stage.scene.addSprite(res::PUPPY, FRAME);
            return stage.shot();
        }
        const Frame& frame = textures().allocate(res::PUPPY)->frame(FRAME);
        const Image& page = assetRegistry().pixels(res::PUPPY);
        // Counts over the whole page, not just the frame, the pixels that holding to alpha would
        // change.
        for (const std::uint32_t pixel : page.pixels)
            numHeld += pixel != heldToAlpha(pixel);
        // A DXT5 block's colour may come out brighter than its alpha; where the GPU keeps the blocks, it must
        // be held to its alpha as it is drawn, as here.
        Image cut = Image::blank(Point(frame.rect.size()));
        for (int y = 0; y < cut.size.y; ++y) {
            for (int x = 0; x < cut.size.x; ++x)
                cut.pixels[y * cut.size.x + x] = heldToAlpha(page.at(Point(frame.rect.min()) + Point{x, y}));
        }
        textures().adopt(UNPACKED, std::move(cut));
        // The cut image has lost its offset within the atlas frame, so it is put where the frame's
        // quad begins; otherwise the two drawings would not line up.
        stage.scene.addSprite(UNPACKED, {}, frame.quad.min());
        return stage.shot();
    };

    const Image blocks = draw(false);
    const Image pixels = draw(true);
    EXPECT_EQ(numHeld, 0) << "unpacked pixels brighter than their alpha";
    int largest = 0;
    for (size_t i = 0; i < blocks.pixels.size(); ++i)
        largest = std::max(largest, difference(blocks.pixels[i], pixels.pixels[i]));
    EXPECT_LE(largest, 2);
    // Two black windows would be equal too, so enough pixels must have colour.
    EXPECT_GT(
        std::ranges::count_if(blocks.pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; }),
        10'000)
        << "the puppy shows";
}

// Hands the registry a picture unpacked from a variant that was not chosen and checks that it does
// not end up in use: the pixels taken must be those decoded from the chosen entry.
TEST(Rendering, AStartUpPictureUnpackedAheadIsThatOfTheChosenVariant)
{
    // Made before anything is chosen, as the game makes them before its window opens.
    EarlyPictures early(embeddedPack());
    ASSERT_FALSE(early.pictures.empty());
    const Stage stage;
    assetRegistry().quality = TextureQuality::High;
    // As a registry that chose the standard variant would have it unpacked.
    const std::vector<PackEntry> entries = readPack(embeddedPack());
    // The other variant shares the logo's id, so the two are told apart by the address of their
    // data.
    const auto standard = std::ranges::find_if(entries, [](const PackEntry& entry) {
        return entry.id == res::LOGO && entry.data.data() != assetRegistry().data(res::LOGO).data();
    });
    // Must be fatal, because the iterator is dereferenced on the next line.
    ASSERT_NE(standard, entries.end());
    early.pictures.push_back({res::LOGO, standard->data, EarlyPictures::unpack(standard->data)});
    assetRegistry().adopt(std::move(early));
    // Kept in a variable so that the connection lasts until the pictures have been taken below.
    const Connection loading = assetRegistry().loadStartUpAssets([] {});

    for (const ResourceId id : {res::SCREEN_BG, res::LOGO, res::LOADLOOP, res::PROFONT}) {
        EXPECT_EQ(assetRegistry().takePixels(id).pixels, Image::decodeWebP(assetRegistry().data(id)).pixels)
            << assetRegistry().path(id);
    }
}

TEST(Rendering, AShrunkenSpriteShowsTheMeanOfItsPixels)
{
    constexpr ResourceId STRIPES = 65535;
    Stage stage;
    Image stripes = Image::blank({64, 64});
    // The width of 64 is a multiple of 4, so every fourth pixel forms upright stripes rather than
    // slanted ones.
    for (size_t i = 0; i < stripes.pixels.size(); i += 4)
        stripes.pixels[i] = OPAQUE | 0xFF8000;
    textures().adopt(STRIPES, std::move(stripes));
    stage.scene.addSprite(STRIPES).setScale(0.25);

    // At a quarter of its size each window pixel covers 4 by 4 texels, of which one column is
    // coloured: 0xFF / 4 is about 0x40 and 0x80 / 4 is 0x20. Picking single texels would give the
    // full colour or black.
    EXPECT_THAT(stage.shot().at({8, 8}), IsColor(0x402000));
}

TEST(Rendering, APictureUploadedAheadIsShrunkAsSmoothlyAsOneUploadedWhenDrawn)
{
    const auto draw = [](bool ahead) {
        Stage stage;
        // The upload is asked for before the sprite exists; the other run leaves it to the
        // drawing. Scale and picture are the same in both.
        if (ahead)
            textures().allocate(res::LOGO)->uploadLater();
        stage.scene.addSprite(res::LOGO).setScale(0.2);
        return stage.shot();
    };

    const Image ahead = draw(true);
    const Image whenDrawn = draw(false);
    int largest = 0;
    for (size_t i = 0; i < ahead.pixels.size(); ++i)
        largest = std::max(largest, difference(ahead.pixels[i], whenDrawn.pixels[i]));
    // Takes the largest gap and not the mean, as the many pixels around the small logo would hide
    // a coarse result.
    EXPECT_LE(largest, 2);
}

TEST(Rendering, SpritesOfOneAtlasShareABatchAndWhatIsCoveredIsNotDrawn)
{
    Stage stage;
    stage.scene.addSprite(res::LOGO);
    const SpritePtr cover = makeSolidSprite(&stage.scene, WHITE, windowSize());
    stage.scene.addSprite(res::SPRITES, "bubble_color1");
    stage.scene.addSprite(res::LOGO, {}, {500, 0});
    stage.scene.addSprite(res::SPRITES, "bubble_color2").additive = true;

    const DrawList& frame = stage.service.buildFrame();
    // The first logo lies under the opaque cover and the second starts at x = 500, outside the
    // window. That leaves the cover and two bubbles.
    EXPECT_EQ(frame.quads().size(), 3);
    // Three quads in two batches mean that two of them share one, although one of the bubbles is
    // additive.
    EXPECT_EQ(frame.batches().size(), 2);
}

TEST(Rendering, ABackdropLaidTexelForTexelIsCopiedWithTheSameResultAsDrawn)
{
    constexpr ResourceId BACKDROP = 65535;
    Stage stage;
    // Larger than the window, and no two pixels alike: a copy from the wrong place or upside down shows.
    Image picture{.size = {230, 215}, .opaque = true};
    // Red holds the column and green the row, both below 256 at this size, so a wrong pixel's
    // colour tells where it came from.
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x)
            picture.pixels.push_back(OPAQUE | static_cast<std::uint32_t>(x) << 16 |
                                     static_cast<std::uint32_t>(y) << 8 |
                                     static_cast<std::uint32_t>(x + y) % 256);
    }
    // Adopts a copy, since the original is needed for the comparison at the end.
    textures().adopt(BACKDROP, Image(picture));
    stage.scene.addSprite(BACKDROP, {}, {-17, -9});
    stage.scene.addSprite(res::SPRITES, "bubble_color1");
    // Gives up the hold that adopt() took; the sprite still keeps the texture in use.
    textures().release(BACKDROP);

    const DrawList& frame = stage.service.buildFrame();
    // A backdrop drawn as an ordinary quad would pass the pixel checks too, so the copy step is
    // asserted first.
    ASSERT_EQ(frame.batches().front().step, DrawList::Step::Copy);
    // The quad's first corner lies left of and above the window, so its negation is the picture's
    // pixel at the window's origin: (17, 9) for a sprite at (-17, -9). The farthest point checked
    // is then (216, 208), still inside 230 by 215.
    const Point from(-Vec2{frame.quads().front()[0].x, frame.quads().front()[0].y});
    const Image shot = stage.shot();
    for (const Point& at : {Point{0, 0}, Point{199, 0}, Point{0, 199}, Point{199, 199}, Point{150, 170}})
        EXPECT_EQ(shot.at(at) & 0xFFFFFF, picture.at(at + from) & 0xFFFFFF) << at.x << ", " << at.y;
}

TEST(Rendering, AFrameThatRedrawsOnlyWhatChangedLooksAsOneDrawnWhole)
{
    constexpr ResourceId BACKDROP = 65535;
    constexpr int NUM_STEPS = 4;
    Image picture{.size = {230, 215}, .opaque = true};
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x)
            picture.pixels.push_back(OPAQUE | static_cast<std::uint32_t>(x) << 16 |
                                     static_cast<std::uint32_t>(y) << 8 |
                                     static_cast<std::uint32_t>(x * y) % 256);
    }
    // A backdrop shrunk to the window, a square whose edges lie on the centres of pixels, as those of a row
    // of bubbles may, a faded square that moves, a bubble that goes, and two squares that swap places in the
    // order where they overlap.
    const auto shotAfter = [&](int firstStep, int lastStep, bool keepsPixels) {
        Stage stage(true, keepsPixels);
        textures().adopt(BACKDROP, Image(picture));
        Sprite& backdrop = stage.scene.addSprite(BACKDROP);
        backdrop.scale = {0.9, 0.95};
        textures().release(BACKDROP);
        const SpritePtr halfway = makeSolidSprite(&stage.scene, WHITE, {20, 20});
        halfway->position = {60.5, 80.5};
        const SpritePtr veil = makeSolidSprite(&stage.scene, GREEN, {30, 30});
        veil->alpha = 0.6;
        const SpritePtr bubble = makeSprite(&stage.scene, res::SPRITES, "bubble_color1");
        const SpritePtr red = makeSolidSprite(&stage.scene, RED, {40, 40});
        const SpritePtr blue = makeSolidSprite(&stage.scene, BLUE, {40, 40});
        red->position = {120, 120};
        blue->position = {140, 130};
        for (int step = firstStep; step <= lastStep; ++step) {
            // Worked out from the step instead of added up, so a run that starts at step 4 gets
            // the same position. At step 2 the veil is at (44.6, 78.2) and overlaps the halfway
            // square.
            veil->position = {10.0 + 17.3 * step, 60.0 + 9.1 * step};
            // Shown in steps 0 and 1 only, so a later frame has to uncover the backdrop where it
            // was.
            bubble->visible = step < 2;
            (step % 2 == 0 ? red : blue)->bringToFront();
            stage.shot();
        }
        return stage.shot();
    };

    // The last alone, drawn whole straight into the window.
    const Image whole = shotAfter(NUM_STEPS, NUM_STEPS, true);
    // Through a canvas, and into a window that keeps its pixels.
    for (const bool keepsPixels : {false, true})
        EXPECT_EQ(shotAfter(0, NUM_STEPS, keepsPixels).pixels, whole.pixels) << keepsPixels;
}

TEST(Rendering, AFrameDiffersFromTheOneBeforeWhereItsQuadsOrTheirOrderDo)
{
    constexpr Point SIZE{200, 100};
    const Box window = Box::ofSize({0, 0}, Vec2(SIZE));
    struct Square {
        Color color;
        Vec2 at;
        double alpha = 1;
    };
    // Returns a function that owns its list and begins the frame anew, so it can be run again on
    // the same draw list.
    const auto squares = [](std::vector<Square> drawn) {
        return [drawn](DrawList& frame) {
            frame.begin(SIZE, BLACK);
            for (const auto& [color, at, alpha] : drawn)
                frame.add(color, {.xAxis = {10, 0}, .yAxis = {0, 10}, .offset = at}, {.alpha = alpha});
        };
    };
    // Red and blue overlap between 15 and 20 on both axes, which is what makes their order matter;
    // green stands apart.
    const auto scene = squares({{RED, {10, 10}}, {BLUE, {15, 15}}, {GREEN, {150, 50}, 0.5}});
    const struct {
        const char* change;
        std::function<void(DrawList&)> draw;
        std::vector<Box> changed;
    } cases[] = {
        {"none", scene, {}},
        {"a quad moves",
         squares({{RED, {10, 10}}, {BLUE, {15, 15}}, {GREEN, {160.5, 50}, 0.5}}),
         {{150, 50, 171, 60}}},
        // One of them is drawn anew: outside it, the other shows as it did.
        {"two swap in their order",
         squares({{BLUE, {15, 15}}, {RED, {10, 10}}, {GREEN, {150, 50}, 0.5}}),
         {{10, 10, 20, 20}}},
        {"one comes between the others",
         squares({{RED, {10, 10}}, {WHITE, {100, 5}}, {BLUE, {15, 15}}, {GREEN, {150, 50}, 0.5}}),
         {{100, 5, 110, 15}}},
        {"a quad fades",
         squares({{RED, {10, 10}, 0.9}, {BLUE, {15, 15}}, {GREEN, {150, 50}, 0.5}}),
         {{10, 10, 20, 20}}},
        {"another background",
         [&](DrawList& frame) {
             scene(frame);
             frame.begin(SIZE, WHITE);
         },
         {window}},
        {"a layer",
         [&](DrawList& frame) {
             scene(frame);
             frame.openLayer();
             frame.add(RED, {.xAxis = {10, 0}, .yAxis = {0, 10}, .offset = {50, 50}}, {});
             frame.closeLayer(0.5);
         },
         {window}},
    };

    FrameChanges changes;
    DrawList frame;
    scene(frame);
    EXPECT_EQ(changes.update(frame), std::vector{window}) << "the first frame";
    for (const auto& [change, draw, changed] : cases) {
        // Each case is measured against the plain scene. The result of this update is ignored,
        // because it depends on the case before.
        scene(frame);
        changes.update(frame);
        draw(frame);
        EXPECT_EQ(changes.update(frame), changed) << change;
    }
    // Relies on the layer being the last case in the table: after any other, this update would not
    // follow a frame with a layer.
    scene(frame);
    EXPECT_EQ(changes.update(frame), std::vector{window}) << "after a layer, whose pictures are not known";
}

TEST(Rendering, AComposedPictureBecomesATexture)
{
    constexpr ResourceId COMPOSED = 65535;
    Stage stage;
    Picture picture({200, 200});
    picture.fill(BLUE);
    picture.drawPolyline(std::array{Vec2{20, 20}, Vec2{100, 20}, Vec2{100, 100}}, 10, RED);
    textures().adopt(COMPOSED, picture.takeImage());
    stage.scene.addSprite(COMPOSED);
    textures().release(COMPOSED);

    const Image shot = stage.shot();
    // The line starts at x = 20 and is 10 wide, so a round end reaches 5 further, to x = 15.
    EXPECT_THAT(shot.at({17, 20}), IsColor(RED)) << "round end";
    EXPECT_THAT(shot.at({103, 60}), IsColor(RED));
    // Lies on the straight way from the last point back to the first, so it would be red if the
    // outline were closed or filled.
    EXPECT_THAT(shot.at({60, 60}), IsColor(BLUE));
}

TEST(Rendering, ATextureThatAFrameDrewIsFreedWhenItGoesThoughNoFrameIsDrawnAfter)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of what is in use";
#endif
    constexpr ResourceId COMPOSED = 65535;
    constexpr Point SIZE{1024, 1024};
    // Adds the blocks that malloc maps separately to those in its arenas, as large ones are
    // usually mapped. The sum is a double so that a later difference may fall below zero without
    // wrapping.
    const auto bytesInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    Stage stage;
    Picture picture(SIZE);
    picture.fill(BLUE);
    textures().adopt(COMPOSED, picture.takeImage());
    SpritePtr sprite = makeSprite(&stage.scene, COMPOSED);
    textures().release(COMPOSED);
    // Has the texture drawn once, so the first measurement includes what drawing it takes up.
    stage.shot();

    const double drawn = bytesInUse();
    sprite.reset();
    stage.host.drawing = false;
    stage.host.skippedFramesFree = true;
    stage.frames(1);
    // Give or take what the frame itself kept and let go.
    EXPECT_GE(drawn - bytesInUse(), SIZE.x * SIZE.y * 3);
}

TEST(Sprites, AClipTakesItsTimeAndItsCallbackMayDestroyTheSprite)
{
    Stage stage(false);
    runtime().spritePool.reserve(8, 0);
    SpritePtr sprite = makeSprite(&stage.scene, res::BUBBLE_POP);
    sprite->rotation = 45;
    // The clip runs twice, 132 ticks in all, and then the callback destroys the sprite that is
    // calling it.
    sprite->play(
        POP, [&] { sprite.reset(); }, 2);

    stage.frames(70);
    // 70 ticks are one run of 66 and 4 more, so the second run is at frame 4.
    EXPECT_EQ(sprite->frameName(), "bubble_pop/0004");
    sprite->pauseClip();
    stage.frames(10);
    sprite->resumeClip();
    stage.frames(61);
    // The ten paused frames do not count: 4 + 61 = 65, the last frame of the second run. The next
    // tick ends the clip.
    EXPECT_EQ(sprite->frameName(), "bubble_pop/0065");
    stage.frames(1);
    EXPECT_EQ(runtime().spritePool.numInUse(), 0);
    EXPECT_TRUE(stage.scene.children().empty());
    // The sprite above went back to the pool turned by 45 degrees, and that must not show in the
    // next one.
    EXPECT_EQ(makeSprite(nullptr, res::LOGO)->rotation, 0) << "a pooled sprite comes back as new";
}

TEST(Sprites, WhatIsMissingIsNamed)
{
    const Stage stage(false);
    EXPECT_THAT([] { makeSprite(nullptr, res::SPRITES, "bubble_color8"); },
                ThrowsMessage<Error>(testing::AllOf(HasSubstr("bubble_color8"), HasSubstr("core/sprites"))));
    EXPECT_THAT([] { makeSprite(nullptr, 4711); }, ThrowsMessage<Error>(HasSubstr("4711")));
}

TEST(TextFitting, TakesTheLargestSizeThatFitsAndBreaksLinesOnlyWhenAllowed)
{
    const Stage stage(false);
    Text text(nullptr, res::OVERLAY_FONT);
    text.setText("Bounce shots off the walls to reach difficult areas.");
    text.setBox({450, 200});

    int singleLineSize = 0;
    for (const bool multiline : {false, true}) {
        text.setMultiline(multiline);
        text.fit(8, 200);
        const int size = text.fontSize();
        EXPECT_FALSE(text.overflows());
        // Sets the remembered size to the new one and compares with the old: the first round
        // compares with 0, the second demands more than twice the single-line size.
        EXPECT_GT(size, 2 * std::exchange(singleLineSize, size));
        // One size larger must overflow, which proves that fit() found the largest and not just
        // one that fits.
        text.setFontSize(size + 1);
        EXPECT_TRUE(text.overflows());
    }

    text.setBox({10, 10});
    text.fit(8, 200);
    // The lower limit holds even in a box this small.
    EXPECT_EQ(text.fontSize(), 8);
}

TEST(TextFitting, AnAlignedTextStaysAlignedWhenItChanges)
{
    const Stage stage(false);
    const Box box{100, 50, 500, 150};
    Text text(nullptr, res::HUD_FONT);
    text.setBox(box.size());
    text.setText("5");
    text.align9(box, Align::End, Align::Center, false);
    // The text grows after it was aligned, so its right edge stays at 500 only if the alignment is
    // applied again.
    text.setText("12 450");
    text.fit(8, 60);

    EXPECT_NEAR(text.bounds().maxX, box.maxX, 1e-9);
    EXPECT_NEAR(text.bounds().center().y, box.center().y, 1e-9);
}

TEST(TextFitting, ALigatureJoinsItsPairOnlyInTextsThatAskForIt)
{
    const Stage stage(false);
    textures().font(res::OVERLAY_FONT)->addLigature('a', 'e', U'æ');
    Text text(nullptr, res::OVERLAY_FONT);
    text.setText("aeß\xFF");
    // Three glyphs from four characters: the byte 0xFF never occurs in valid UTF-8 and gets no
    // glyph.
    EXPECT_EQ(text.layout().glyphs.size(), 3);
    text.useLigatures();
    // The text was set before ligatures were asked for, so asking must lay it out again.
    EXPECT_EQ(text.layout().glyphs.size(), 2);
}

TEST(TextFitting, ALigatureHoldsForAFontMadeAfterItAndForOneMadeAnew)
{
    const Stage stage(false);
    // Registered by the font's id while no font has been made on this stage yet.
    textures().addLigature(res::OVERLAY_FONT, 'a', 'e', U'æ');
    const auto glyphsOf = [] {
        Text text(nullptr, res::OVERLAY_FONT);
        text.useLigatures();
        text.setText("aeß");
        return text.layout().glyphs.size();
    };
    EXPECT_EQ(glyphsOf(), 2) << "made after";
    textures().release(res::OVERLAY_FONT);
    EXPECT_EQ(glyphsOf(), 2) << "made anew";
    textures().addLigature(res::OVERLAY_FONT, U'æ', U'ß', U'æ');
    // Ligatures chain: a and e become æ, and that joins with ß into a single glyph.
    EXPECT_EQ(glyphsOf(), 1) << "added to the font that there is";
}

TEST(Languages, OneOutsideTheNineGetsEnglishTextsAndAssets)
{
    for (const auto& [language, served] : {std::pair("de", "de"), std::pair("ja", "en")}) {
        // A new device for each language, so nothing selected in the first round reaches the
        // second.
        const Device device;
        localisation().selectLanguage(language);
        localisation().importStrings("2\nde\nRunde ::n::\nx\nen\nRound ::n::/::max::\ny\n");

        EXPECT_EQ(assetRegistry().entry(res::MESSAGES).language, served);
        // Id 0 is the first string of each language. The German one has no place for max, and the
        // value given for it is passed over.
        EXPECT_EQ(translate(StringId{0}, {{"n", 2}, {"max", 50}}),
                  served == std::string("de") ? "Runde 2" : "Round 2/50");
    }
}

} // namespace
} // namespace plinkaroo
