/*
 * Checks how a window is divided into the game area and one or two HUD areas, and how the box
 * tools fit, split and align. All boxes are compared corner by corner within a small tolerance, so
 * the expected values can be written with four decimals.
 */
#include "GameTest.h"

#include "game/layout/LayoutManager.h"
#include "game/layout/LayoutTools.h"

namespace plinkaroo {
namespace {

void expectBox(const Box& actual, const Box& expected)
{
    EXPECT_THAT(actual.min(), IsAt(expected.minX, expected.minY));
    EXPECT_THAT(actual.max(), IsAt(expected.maxX, expected.maxY));
}

// The game area aims at a width of 0.7 times its height. At 540 x 960 the first HUD takes 76.8,
// the game 540 / 0.7 = 771.4286, and the second HUD the rest from 848.2286. At 482 x 750 less than
// two pixels would remain, so the game takes them and there is no second HUD.
TEST(Layout, EveryShapeOfWindowGetsItsAreas)
{
    struct Case {
        Vec2 window;
        bool isPortrait;
        Box game;
        Box hud1;
        std::optional<Box> hud2;
    };
    const Case cases[] = {
        {{540, 960}, true, {0, 76.8, 540, 848.2286}, {0, 0, 540, 76.8}, Box{0, 848.2286, 540, 960}},
        {{482, 750}, true, {0, 60, 482, 750}, {0, 0, 482, 60}},
        {{483, 750}, true, {0, 60, 483, 750}, {0, 0, 483, 60}},
        {{699, 1000}, true, {27.5, 80, 671.5, 1000}, {27.5, 0, 671.5, 80}},
        {{640, 960}, true, {0, 76.8, 640, 960}, {0, 0, 640, 76.8}},
        {{768, 1024}, true, {54.272, 81.92, 713.728, 1024}, {54.272, 0, 713.728, 81.92}},
        {{875, 1000}, false, {175, 0, 875, 1000}, {0, 0, 175, 1000}},
        {{1000, 1000}, false, {200, 0, 900, 1000}, {0, 0, 200, 1000}, Box{900, 0, 1000, 1000}},
        {{900, 1000}, false, {200, 0, 900, 1000}, {0, 0, 200, 1000}},
        {{960, 540}, false, {291, 0, 669, 540}, {0, 0, 291, 540}, Box{669, 0, 960, 540}},
    };

    const GameRig rig;
    auto& layout = live<LayoutManager>();
    for (const Case& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.window.x << " x " << expected.window.y);
        layout.compute(Box::ofSize({}, expected.window), 0.7);
        EXPECT_EQ(layout.isPortrait, expected.isPortrait);
        expectBox(layout.get_gameArea(), expected.game);
        expectBox(layout.get_hudArea1(), expected.hud1);
        // An empty optional must not be dereferenced below, so a mismatch ends the test here.
        ASSERT_EQ(layout.get_hudArea2().has_value(), expected.hud2.has_value());
        if (expected.hud2)
            expectBox(*layout.get_hudArea2(), *expected.hud2);
    }
}

// Fitting keeps the proportions: 60 x 10 in a box of 300 x 200 grows five times to 300 x 50.
// Fractions of a padding are dropped, so 0.9 counts as 0 and 10.5 as 10. Splitting 300 by 0.1 and
// 0.2 gives 30 and 60, and the last part runs from 130 to 190.
TEST(Layout, BoxesAreFittedSplitAndAligned)
{
    const Box box{100, 50, 400, 250};
    expectBox(LayoutTools::scaleFit(box, {100, 100}, {0.9, 0}), {100, 50, 300, 250});
    expectBox(LayoutTools::scaleFit(box, {100, 100}, {10.5, 10}), {110, 60, 290, 240});
    expectBox(LayoutTools::scaleFit(box, {60, 10}), {100, 50, 400, 100});

    expectBox(LayoutTools::splitHorizontal(box, {0.1, 0.2}).back(), {130, 50, 190, 250});
    expectBox(LayoutTools::splitVertical(box, {0.1, 0.2}).back(), {100, 70, 400, 110});

    Box small{0, 0, 20, 10};
    LayoutTools::align(small, box, 0, 0);
    expectBox(small, {240, 145, 260, 155});
    // Zero centres the box, and the sign picks a side. A value of 5 still stops at the right edge.
    LayoutTools::align(small, box, 5, -1);
    expectBox(small, {380, 50, 400, 60});
}

} // namespace
} // namespace plinkaroo
