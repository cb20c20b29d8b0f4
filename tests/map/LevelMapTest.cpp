/*
 * Drives the map screen of a whole running game with presses, moves and releases, and checks where
 * the map scrolls, which touches lead away from it and how the avatar walks. Each test waits for
 * the map before it touches anything. Positions are read from the map's canvas, which moves to
 * negative values as the map scrolls, and game time passes only through the calls that run frames
 * or wait.
 */
#include "map/LevelMap.h"
#include "board/StageInfo.h"
#include "map/Avatar.h"
#include "map/MapControl.h"
#include "map/MapDrag.h"
#include "map/Scroll.h"
#include "map/Waypoint.h"
#include "support/WholeGame.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

Vec2 mapPosition()
{
    return WholeGame::map().canvas().position;
}

/// Whether a press and a release take the player away from the map.
bool leavesMap(WholeGame& game, std::initializer_list<Vec2> way)
{
    // The way needs at least one point, as its first is pressed and its last released.
    game.press(*way.begin());
    for (const Vec2& point : way) {
        game.host().move(point);
        // A frame after each move lets the game see that point before the next one comes.
        game.frames(1);
    }
    game.release(*std::rbegin(way));
    // Leaving takes a while, so the screen is looked at 0.6 s after the release.
    game.wait(0.6);
    return !game.isAt<ScreenMap>();
}

TEST(LevelMap, ItCoversTheWindowAndScrollsAlongTheAxisThatOverhangs)
{
    // The map is twice as wide as high and scaled to cover the window. A height of 480 makes it
    // 960 wide, and 270 - 960 = -690. A width of 640 makes it 320 high, and 270 - 320 = -50.
    const struct {
        Point window;
        Vec2 furthest;
    } windows[] = {{{270, 480}, {-690, 0}}, {{480, 270}, {-60, 0}}, {{640, 270}, {0, -50}}};

    WholeGame game({.level = 1});
    game.waitFor<ScreenMap>();
    for (const auto& [window, furthest] : windows) {
        game.host().resize(window);
        // The drag goes far beyond the map on both axes, so it must stop at the edge, and stay at
        // 0 on the axis that fits.
        game.drag({5, 5}, {-2000, -2000});
        EXPECT_EQ(mapPosition(), furthest);
        game.drag({5, 5}, {2000, 2000});
        EXPECT_EQ(mapPosition(), Vec2(0, 0));
    }
}

TEST(LevelMap, ItFollowsADragAndGlidesOnAfterASwipe)
{
    WholeGame game({.level = 1});
    game.waitFor<ScreenMap>();
    const double start = mapPosition().x;
    // The map moves a little further than the pointer: 95 pixels bring 100.
    game.drag({400, 200}, {305, 200});
    game.wait(1);
    EXPECT_NEAR(mapPosition().x, start - 100, 0.01);

    game.press({400, 200});
    // The last move is to 381 - 17 * 19 = 58, where the release follows, so what the map travels
    // after that is not due to the pointer.
    for (double x = 381; x > 50; x -= 19) {
        game.host().move({x, 200});
        game.frames(1);
    }
    const double letGo = mapPosition().x;
    game.release({58, 200});
    EXPECT_NEAR(mapPosition().x, letGo - 20, 0.01);
    game.wait(3);
    EXPECT_NEAR(mapPosition().x, letGo - 200, 0.1);
}

TEST(LevelMap, ThePanTakesAWholeSecondForEveryThreeHundredPixels)
{
    // The first window leaves 960 - 270 = 690 pixels to pan, in which 300 fits twice, hence 2 s.
    // The second leaves 60, less than 300, and the pan is over at once.
    for (const auto& [window, seconds] : {std::pair{Point{270, 480}, 2.0}, {{480, 270}, 0.0}}) {
        WholeGame game({.level = 1, .window = window});
        game.waitFor<ScreenMap>();
        bool isOver = false;
        game.map().teaseInit();
        // The pan starts at the far end of the map and brings it back to 0.
        EXPECT_EQ(mapPosition().x, window.x - 2 * window.y);
        game.map().tease([&] { isOver = true; });
        EXPECT_NEAR(game.waitUntil([&] { return isOver; }, "the pan"), seconds, 0.02);
        EXPECT_EQ(mapPosition().x, 0);
    }
}

TEST(LevelMap, ADragHeldThroughThePanTakesTheMapAlongWhenThePanIsOver)
{
    WholeGame game({.level = 1, .window = {270, 480}});
    game.waitFor<ScreenMap>();
    bool isOver = false;
    game.map().teaseInit();
    game.map().tease([&] { isOver = true; });

    // These five frames lie within the 2 s of the pan, and the pointer then rests 50 pixels left
    // of the press. The map may follow it only from where the pan ends, at 0.
    game.press({200, 40});
    for (double x = 190; x >= 150; x -= 10) {
        game.host().move({x, 40});
        game.frames(1);
    }
    game.waitUntil([&] { return isOver; }, "the pan");
    game.wait(1);
    EXPECT_NEAR(mapPosition().x, -50 / MapDrag::CATCH_UP, 0.01);
    game.release({150, 40});
}

TEST(Waypoint, ItTakesATapThatStraysALittleButNoDragAndNothingWhileLocked)
{
    WholeGame game({.level = 10});
    game.waitFor<ScreenMap>();
    const MapControl& node = game.node(10);
    // The centre is asked for at each use, as a drag may have moved the map.
    const auto center = [&] { return node.art().centerInWindow(); };

    EXPECT_FALSE(leavesMap(game, {game.node(11).art().centerInWindow()}));
    EXPECT_FALSE(leavesMap(game, {center(), center() + Vec2{0, 32}}));
    EXPECT_FALSE(leavesMap(game, {center(), center() + Vec2{0, 100}, center()}));
    EXPECT_FALSE(leavesMap(game, {center() + Vec2{0, 60}, center() + Vec2{0, 35}}));
    // This one comes last, since it leaves the map that the others need.
    EXPECT_TRUE(leavesMap(game, {center(), center() + Vec2{20, 0}}));
}

TEST(Waypoint, AWaitForANodeWhoseMapClosesMeanwhileFailsAndNamesTheNode)
{
    WholeGame game({.level = 1});
    game.waitFor<ScreenMap>();
    const MapControl& node = game.node(1);
    // The tap starts the level, so the map closes while reach still waits for the node.
    game.tapAt(node.art().centerInWindow());

    EXPECT_THAT([&] { game.reach(node); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("for " + Waypoint::nameOf(1) + " at ")));
}

TEST(StageArrow, ItActsOnAReleaseOverItWhereverThePressBegan)
{
    // This window has the map's own proportions, so nothing overhangs and a drag from the arrow to
    // the sky cannot scroll the arrow away. Level 21 is the first of stage 2: there is a stage to
    // go back to, but the next one must stay shut.
    WholeGame game({.level = 21, .window = {1000, 500}});
    game.waitFor<ScreenMap>();
    const Vec2 arrow = game.arrow("prev").art().centerInWindow();
    const Vec2 sky{500, 100};

    EXPECT_FALSE(leavesMap(game, {game.arrow("next").art().centerInWindow()}));
    EXPECT_FALSE(leavesMap(game, {arrow, sky}));
    EXPECT_TRUE(leavesMap(game, {sky, arrow}));
}

TEST(Avatar, ItWalksEveryStretchAtOnePaceAndReportsAfterItsBounce)
{
    WholeGame game({.level = 1});
    game.waitFor<ScreenMap>();
    Avatar& avatar = *game.map().findChild<Avatar>();
    const int layout = StageInfo::getStageVariation(1);

    for (int level = 2; level <= StageInfo::NUM_LEVELS_PER_STAGE; ++level) {
        // Segments count from 0, so the way to level 2 is segment 0.
        const std::vector<Vec2> path = Scroll::sampleSegment(level - 2, layout);
        double length = 0;
        for (size_t i = 1; i < path.size(); ++i)
            length += glm::distance(path[i - 1], path[i]);

        bool hasReported = false;
        avatar.moveToLevel(level, [&] { hasReported = true; });
        // The walk goes at 75 pixels a second along the sampled points, whatever the length of the
        // stretch.
        EXPECT_NEAR(game.waitUntil([&] { return !avatar.isWalking(); }, "the walk"), length / 75, 0.02);
        EXPECT_EQ(avatar.position(), StageInfo::getWaypointCoordinates(level - 1, layout));
        // The report comes 1.25 s after the walk has ended. Waiting for it here also keeps
        // hasReported alive until the callback has run.
        EXPECT_NEAR(game.waitUntil([&] { return hasReported; }, "the bounce"), 1.25, 0.02);
    }
    // One arrival for each of the levels 2 to 20.
    EXPECT_EQ(game.device().timesPlayed(res::AVATAR_ARRIVAL), 19);
    // The two sounds may differ by one, as the walking can stop partway through the round of
    // steps.
    EXPECT_NEAR(game.device().timesPlayed(res::AVATAR_STEP_1), game.device().timesPlayed(res::AVATAR_STEP_5),
                1);
    // Without this, two sounds that were not played at all would pass as equal.
    EXPECT_GT(game.device().timesPlayed(res::AVATAR_STEP_5), 0);
}

} // namespace
} // namespace plinkaroo
