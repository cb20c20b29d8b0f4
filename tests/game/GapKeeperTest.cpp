/*
 * Checks how the grid is kept at a distance from the cannon: tall grids scroll in, move up or come
 * down as rows are added and cleared, and a restart scrolls them away. Movement shows as a change
 * of the cannon's y in the world, where a larger y means that the grid is higher up in the view.
 * The state isGapIdle tells that no scroll is running, and input may be on or off meanwhile.
 */
#include "GameTest.h"

namespace plinkaroo {
namespace {

constexpr double ROW = C::BUBBLE_OFFSET_Y;

class GapKeeper : public GameTest {
protected:
    double cannonY() const { return world().cannonRay.p.y; }
    int ticksUntilIdle()
    {
        return runUntil([&] { return game().isGapIdle; });
    }

    /// Gives the attempt up, and counts the callbacks of the next three seconds.
    int countRestarts()
    {
        int numCalls = 0;
        game().hideBubbles([&] { ++numCalls; });
        // On a busy field the callback must not run inside hideBubbles itself. The count
        // afterwards shows both a restart that is lost and one that comes twice.
        EXPECT_EQ(numCalls, 0);
        run(3);
        return numCalls;
    }
};

// Nine rows of obstacles and the picture make ten, which still fit below the ceiling, so no scroll
// is needed.
TEST_F(GapKeeper, SmallGridHangsFromTheTopEdgeAtOnce)
{
    setUp(levelOf(belowObstacles(9, "1")));
    EXPECT_TRUE(game().isGapIdle);
    EXPECT_NEAR(world().viewTop(), 0, TOLERANCE);

    // With the ceiling in place a wide gap holds nothing up.
    play("1 1\n 2");
    placeShot({2, 0}, 1);
    EXPECT_TRUE(game().isGapIdle);
    EXPECT_TRUE(game().inputEnabled);
}

TEST_F(GapKeeper, TallGridDescendsFromAboveTheWindow)
{
    setUp(levelOf(belowObstacles(14, "1")));
    tick();
    EXPECT_EQ(world().countVisibleBubbles(), 0);
    EXPECT_TRUE(game().waitForDescendBeforeEnablingInput);
    // Together with the tick above, the descent takes 180 ticks.
    EXPECT_EQ(ticksUntilIdle(), 179);
    EXPECT_FALSE(game().waitForDescendBeforeEnablingInput);
    // The distance runs from 1 above the cannon's centre to the lower edge of the lowest bubble.
    EXPECT_NEAR(cannonY() - 1 - world().proxy.maxY, 6, TOLERANCE);
}

// The first shot joins the last row and leaves the gap as it is. The second opens row 15, and the
// row height of about 1.73 is rounded to a move of 2.
TEST_F(GapKeeper, GridThatComesNearerIsPushedUpWhileInputWaits)
{
    play(belowObstacles(14, "1"));
    const double before = cannonY();
    placeShot({1, 14}, 2);
    EXPECT_TRUE(game().isGapIdle);

    placeShot({0, 15}, 3);
    EXPECT_EQ(runUntil([&] { return game().inputEnabled; }), 30);
    EXPECT_NEAR(cannonY(), before + 2, TOLERANCE);
}

// The shot pops both picture rows. Input returns after 13 ticks, before anything has moved, and
// stays out of the descent's way. Two rows are about 3.47 high, which is rounded to 3.
TEST_F(GapKeeper, ClearedGridComesDownAfterThePopsWithInputOn)
{
    play(belowObstacles(14, "1\n 1"));
    const double before = cannonY();
    placeShot({1, 15}, 1);

    EXPECT_EQ(runUntil([&] { return game().inputEnabled; }), 13);
    EXPECT_EQ(cannonY(), before);
    EXPECT_EQ(ticksUntilIdle(), 120);
    EXPECT_NEAR(cannonY(), before - std::round(2 * ROW), TOLERANCE);
}

// The first shot clears rows 12 and 13, the second takes away all from row 6 down. The second
// descent starts afresh with its full 120 ticks, and the six rows left bring the ceiling into
// view.
TEST_F(GapKeeper, ShotDuringADescentReplacesItAndTheCeilingStopsIt)
{
    play(belowObstacles(6, "2\n 2\n 3\n 3\n 4\n 4\n 1\n 1"));
    placeShot({1, 13}, 1);
    run(1);
    placeShot({1, 7}, 2);

    EXPECT_TRUE(game().inputEnabled);
    EXPECT_EQ(ticksUntilIdle(), 120);
    EXPECT_NEAR(world().viewTop(), 0, TOLERANCE);
}

TEST_F(GapKeeper, RestartIsImmediateOnAQuietFieldAndScrollsABusyOneAway)
{
    play("1 1 . 2\n . . . 2");
    bool restarted = false;
    game().hideBubbles([&] { restarted = true; });
    EXPECT_TRUE(restarted);

    beginPlay();
    placeShot({2, 0}, 1);
    // A restart can be asked for in a pause, so its scroll has to go on while the game is paused.
    game().pause();
    game().hideBubbles([&] { setUp(levelOf("7")); });
    EXPECT_EQ(game().gamePhase, GamePhase::SetUp);
    tick(59);
    EXPECT_EQ(world().countVisibleBubbles(), 0);
    tick();
    EXPECT_EQ(board(), boardOf("7"));
}

TEST_F(GapKeeper, RestartComesWhenTheGridHasJustBeenEmptied)
{
    play("1 1");
    placeShot({2, 0}, 1);
    game().pause();
    EXPECT_EQ(countRestarts(), 1);
}

TEST_F(GapKeeper, RestartComesWhenAShotLandsDuringItsScroll)
{
    // The second shot empties the grid, which would otherwise bring the keeper to rest.
    play("1 1 . . . 2 2");
    placeShot({2, 0}, 1);
    runUntilReady();
    load(2);
    fireAt(bubbleAt({5, 0}).position);
    runUntil([&] { return cannon().bullet->position.y < 5; });

    game().pause();
    EXPECT_EQ(countRestarts(), 1);
    EXPECT_EQ(board(), "");
}

} // namespace
} // namespace plinkaroo
