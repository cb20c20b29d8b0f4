/*
 * Checks the grid, from the choice of a cell for a shot to shock waves, and the camera with its
 * resizing and visible rows. Both suites use the plain rig under two names. Bubbles are 2 wide, so
 * cell c of an even row has its centre at x = 2c + 1, and odd rows are shifted by 1. Tests place
 * bubbles by cell and then read positions, flags or counters.
 */
#include "GameTest.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using Grid = GameTest;
using Camera = GameTest;

// The choice is not by distance alone. In the fourth case the cell below, at about 6, 6.2, is
// nearer to the shot than the one chosen at 7, 4.47, but a new row is opened only when the sides
// are taken, as in the third. In the fifth, cell 10 of the odd row would be centred on the wall at
// 22.
TEST_F(Grid, ShotTakesTheNearestFreeCellNextToWhatItTouched)
{
    play(R"(
        1 1 1 . . . . . . 1 1
         1 . 1 . . . . . . 2
        1 1 1 . . . . . . 1
    )");
    struct Case {
        const char* what;
        Vec2 position;
        Point contact;
        Point cell;
    };
    const Case cases[] = {
        {"beside it", {7.9, 3.2}, {2, 1}, {3, 1}},
        {"above that", {7.2, 1.2}, {2, 1}, {3, 0}},
        {"below the last row", {3.4, 6.4}, {1, 2}, {1, 3}},
        {"beside it rather than below the last row", {6.3, 6}, {2, 2}, {3, 2}},
        {"never in the last slot of an odd row", {21, 3}, {9, 1}, {10, 2}},
        {"never on a bubble that it has sneaked into", {4.9, 4.9}, {0, 2}, {1, 3}},
    };
    for (const Case& snap : cases)
        EXPECT_EQ(world().findSnapCell(snap.position, &bubbleAt(snap.contact)), snap.cell) << snap.what;
}

// A null contact stands for the ceiling. At 6.5 the shot is over cell 3, which is taken, and left
// of its centre at 7, so it moves to cell 2; at 7.5 it moves to cell 4. At 11.5 cells 5 and 6 are
// both taken, and it goes one row down.
TEST_F(Grid, ShotAtTheCeilingMovesOffATakenCell)
{
    play("1 . . 1 . 1 1 . . . 1");
    const std::pair<double, Point> cases[] = {
        {3.9, {1, 0}}, {6.5, {2, 0}}, {7.5, {4, 0}}, {7, {2, 1}}, {11.5, {5, 1}}};
    for (const auto& [x, cell] : cases)
        EXPECT_EQ(world().findSnapCell({x, 1.01}, nullptr), cell) << x;

    const auto throws = [](const char* text) { return testing::ThrowsMessage<Error>(testing::StrEq(text)); };
    // The outermost cells are taken here, and on the side of the wall there is no cell to move to.
    EXPECT_THAT([&] { world().findSnapCell({0.9, 1}, nullptr); }, throws("leftmost cell"));
    EXPECT_THAT([&] { world().findSnapCell({21.1, 1}, nullptr); }, throws("rightmost cell"));
}

// Seven rows are allocated after the first shot. The second leaves four in use, and three spare
// ones are kept. The third leaves two, and with five to spare the grid is cut to that size.
TEST_F(Grid, GrowsForAShotAndIsCutWhenFiveRowsAreSpare)
{
    play("#\n 1\n 2\n 2\n 3\n 3");
    placeShot({0, 6}, 4);
    EXPECT_EQ(world().grid.height(), 7);
    EXPECT_THAT(world().proxy.max(), IsAt(3, 12.402));

    placeShot({1, 4}, 3);
    EXPECT_EQ(board(), boardOf("#\n 1\n 2\n 2"));
    EXPECT_EQ(world().grid.height(), 7);

    placeShot({1, 2}, 2);
    EXPECT_EQ(world().grid.height(), 2);
}

// The middle bubble starts with four neighbors. The shots at 2, 2 and 2, 1 bring the fifth and
// sixth, and the last one pops the three 3s, two of which touched it.
TEST_F(Grid, BubbleIsShieldedWhileItHasSixNeighbors)
{
    play(R"(
        # # #
         1 2
        . 3 .
    )");
    placeShot({2, 2}, 3);
    const Bo& middle = bubbleAt({1, 1});
    EXPECT_FALSE(middle.hasBits(Bo::FLAG_6_NEIGHBORS));
    placeShot({2, 1}, 4);
    EXPECT_TRUE(middle.hasBits(Bo::FLAG_6_NEIGHBORS));
    placeShot({1, 3}, 3);
    EXPECT_FALSE(middle.hasBits(Bo::FLAG_6_NEIGHBORS));
}

TEST_F(Grid, ShockWaveFadesWithDistanceAndSpringsPullBubblesBack)
{
    play("1 2 1 2 1");
    // The wave pushes along this direction, so it has to be set before the shot lands. The speed
    // is 12 at the shot and falls by 3 with each cell.
    world().bulletImpactDirection = {0, -1};
    placeShot({5, 0}, 3);

    std::vector<double> speeds;
    for (const Bo* bubble : world().bubbleList)
        speeds.push_back(-bubble->velocity.y);
    EXPECT_THAT(speeds, ElementsAre(0, 0, 3, 6, 9, 12));

    run(2);
    EXPECT_THAT(bubbleAt({5, 0}).position, IsAt(11, 1));
}

TEST_F(Camera, CannonStaysOnTheFocalPointThroughAResize)
{
    play("1 2");
    const Vec2 cannonInWorld = world().cannonRay.p;
    device.resize({960, 540});
    tick();

    EXPECT_EQ(world().cannonRay.p, cannonInWorld);
    EXPECT_THAT(cannon().currentBubble->screenPos, IsAt(480, 432));
    // The game area of this window is 378 pixels wide and starts at 291. It shows 22 units, and
    // the first bubble's centre lies one unit from the left and from the top.
    EXPECT_THAT(bubbleAt({0, 0}).screenPos, IsAt(291 + 378.0 / 22, 378.0 / 22));
    EXPECT_EQ(countMessages(World::MSG_ON_RESIZE), 2);

    // A window without any area must not bring the zoom down to zero.
    device.resize({0, 0});
    tick();
    EXPECT_GT(world().zoom, 0);
}

// There are 13 rows, and the upper two are out of view. Their colour 6 is therefore missing from
// the list, which is sorted, names the repeated 2 once and leaves out the c.
TEST_F(Camera, BubblesAboveTheGameAreaAreHiddenAndDoNotCount)
{
    play("6\n 6\n" + belowObstacles(10, "5 2 2 7 c"));
    EXPECT_FALSE(bubbleAt({0, 1}).visible);
    EXPECT_TRUE(bubbleAt({0, 2}).visible);
    EXPECT_EQ(world().countVisibleRows(), 11);

    std::vector<int> colors;
    world().getVisibleColors(colors);
    EXPECT_THAT(colors, ElementsAre(2, 5, 7));
}

TEST_F(Camera, ShineRunsDiagonallyOverTheColorsOnceInEachQuietSpell)
{
    play(R"(
        1 2 a # 1
         2
        3
         1
    )");
    const auto shinesAt = [&](Point cell) {
        // The cast relies on the rig drawing through BlindPresentation, whose renderers count the
        // shines.
        return static_cast<BlindPresentation::Renderer&>(bubbleAt(cell).renderer()).numShines;
    };
    EXPECT_THAT(runUntil([&] {
                    return shinesAt({0, 0}) == 1;
                }),
                testing::AllOf(testing::Ge(119), testing::Le(362)));
    run(0.06);
    EXPECT_EQ(shinesAt({1, 0}) + shinesAt({0, 1}) + shinesAt({0, 2}), 3);
    EXPECT_EQ(shinesAt({0, 3}), 0);

    // However long the quiet lasts, each bubble shines once. Another shot starts a new spell, and
    // with it a second shine.
    run(20);
    EXPECT_EQ(shinesAt({4, 0}), 1);
    EXPECT_EQ(shinesAt({2, 0}) + shinesAt({3, 0}), 0);

    placeShot({5, 0}, 4);
    run(7);
    EXPECT_EQ(shinesAt({4, 0}), 2);
}

} // namespace
} // namespace plinkaroo
