/*
 * Drives a whole game from the level map into play and back, and checks how the map takes taps
 * during a pan or under an overlay, which pictures stay allocated, which music sounds and what
 * share of stars it shows. Two cases begin with completeFirstStage, which returns with the
 * new-stage overlay on top. The cases wait for a named scene or condition before going on, as a
 * tap lands on whatever is in that place at the time. The star case runs no game and writes
 * SaveGame's static fields directly.
 */
#include "app/Plinkaroo.h"
#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/StageInfo.h"
#include "game/Game.h"
#include "generated/Resources.h"
#include "map/LevelMap.h"
#include "map/MapControl.h"
#include "map/Scroll.h"
#include "scene/widgets/Widget.h"
#include "support/WholeGame.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// Until the map has begun to pan over stage 2.
void completeFirstStage(WholeGame& game)
{
    // Level 20 is the last of its stage, so its pass dialog is followed by the stage dialog, and
    // each tap on OK closes one of them.
    game.tapLevel(20);
    game.winLevel();
    game.tap(btn::OK);
    game.waitFor<DialogStageComplete>();
    game.tap(btn::OK);
    game.waitFor<OverlayNewStage>();
}

TEST(MapScreen, LeavingInMidPanDoesNotLockTheNextStageChange)
{
    // A tall window makes for a long pan, and the exit overlay leaves the map's input on.
    WholeGame game({.level = 20, .window = {700, 2000}});
    completeFirstStage(game);
    game.waitFor<ScreenMap>();
    // Opens the exit overlay over the map while the pan is still going on.
    game.back();
    const MapControl& node = game.node(21);
    // The tap goes to a window position and not to the node itself, so the pan must first have
    // brought the node's centre past the left edge.
    game.waitUntil([&] { return node.isEnabled() && node.art().centerInWindow().x > 0; }, "the first node");
    game.tapAt(node.art().centerInWindow());
    game.waitForOpening<ScreenGame>();

    game.tap(btn::PAUSE);
    game.tap(btn::BACK_TO_MAP);
    // This is the stage change that a lock left over from the interrupted pan would block, and the
    // overlay awaited next would not come.
    game.tapArrow("prev");
    game.waitFor<OverlayNewStage>();
    game.waitFor<ScreenMap>();
    EXPECT_TRUE(game.node(1).isEnabled());
}

TEST(MapScreen, ItHoldsNoneOfTheLevelsArtWhichTheNextLevelBringsBackWithoutALoaderOnceTheMapsArtHasGone)
{
    // Drawn for real, so that a picture released while still shown would fail the draw.
    WholeGame game({.level = 20, .window = {300, 500}, .rendering = true});
    ASSERT_TRUE(Plinkaroo::extra);
    game.tapLevel(20);
    game.waitForPlay();
    // Kept by value so that the ids outlast the first game, which has been left by the time they
    // are compared with the second stage's.
    const GameAssets firstStage = WholeGame::play().assets;
    const std::vector<ResourceId> onlyInPlay{firstStage.bg, firstStage.ground, res::PRINCESS_2,
                                             res::PRINCESS_3};
    const std::vector<ResourceId> onlyAtTheResult{res::PRINCESS_4, res::PRINCESS_5};
    const auto allocated = [](const std::vector<ResourceId>& ids) {
        return std::ranges::count_if(ids, [](ResourceId id) { return textures().isAllocated(id); });
    };
    // The later zeros prove something only if the art was there before, so all four pictures of
    // play must be allocated now and neither of those for the result.
    ASSERT_EQ(allocated(onlyInPlay), 4);
    ASSERT_EQ(allocated(onlyAtTheResult), 0);

    game.winLevel();
    game.tap(btn::OK);
    game.waitFor<DialogStageComplete>();
    game.tap(btn::OK);
    game.waitFor<OverlayNewStage>();
    game.waitFor<ScreenMap>();
    EXPECT_EQ(allocated(onlyInPlay), 0);
    EXPECT_EQ(allocated(onlyAtTheResult), 0);

    const GameAssets secondStage(21);
    const LevelMapAssets::Ids mapArt = StageInfo::getAssetIds(21);
    std::vector<ResourceId> onlyOnTheMap(mapArt.begin(), mapArt.end());
    onlyOnTheMap.push_back(Scroll::TEXTURE_ID);
    ASSERT_GT(allocated(onlyOnTheMap), 0);

    bool loaderShown = false;
    bool bothAtOnce = false;
    game.tapLevel(21);
    // The condition is also the probe. Both flags are updated before it returns and stay set once
    // true, so a single check that finds the loader, or art of both kinds, fails the expectations
    // below.
    game.waitUntil(
        [&] {
            loaderShown = loaderShown || WholeGame::top().type() == OverlayLoading::ENTITY_TYPE;
            bothAtOnce = bothAtOnce ||
                         (allocated({secondStage.bg, res::PRINCESS_2}) > 0 && allocated(onlyOnTheMap) > 0);
            return WholeGame::isAt<OverlayLevelObjective>();
        },
        "the objective");
    EXPECT_FALSE(loaderShown);
    EXPECT_FALSE(bothAtOnce);
    EXPECT_NE(secondStage.bg, firstStage.bg);
    EXPECT_EQ(allocated({secondStage.bg, secondStage.ground, res::PRINCESS_2, res::PRINCESS_3}), 4);
    EXPECT_EQ(allocated(onlyAtTheResult), 0);

    game.waitForPlay();
    game.tap(btn::PAUSE);
    game.tap(btn::BACK_TO_MAP);
    game.waitForOpening<ScreenMap>();
    game.frames(2);
    EXPECT_TRUE(textures().isAllocated(Scroll::TEXTURE_ID));
}

TEST(MapScreen, ItsMusicDoesNotStartOnceALevelHasBeenChosen)
{
    WholeGame game({.level = 5});
    game.tapLevel(5);
    game.tap(btn::PAUSE);
    game.tap(btn::BACK_TO_MAP);
    game.tapLevel(5);
    game.waitForPlay();
    // Looked at once play has begun, when map music that started late would show up beside the
    // game's.
    EXPECT_FALSE(game.gainOf(SoundManager::MAP_MUSIC));
    EXPECT_EQ(game.gainOf(SoundManager::GAME_MUSIC), 1);
}

TEST(MapScreen, ThePressThatClosesAnOverlayChoosesNothingBeneathIt)
{
    // In a window this wide the pan is over while the overlay still shows.
    WholeGame game({.level = 20, .window = {1000, 500}});
    completeFirstStage(game);
    // Presses where a control lies beneath the overlay, so that a press that went through would
    // choose it. With framesHeld at 0 no frame runs between press and release; with 5 the pointer
    // stays down for a while. The three seconds give a wrong choice time to show.
    const auto closeOverlayAt = [&](const MapControl& control, int framesHeld) {
        const Vec2 center = control.art().centerInWindow();
        game.press(center);
        game.frames(framesHeld);
        game.release(center);
        game.wait(3);
        EXPECT_TRUE(game.isAt<ScreenMap>());
        EXPECT_TRUE(game.node(21).isEnabled());
    };

    closeOverlayAt(game.node(21), 0);
    // The new-stage overlay is gone by now, so back brings up the exit overlay for the second
    // round.
    game.back();
    closeOverlayAt(game.arrow("prev"), 5);
}

TEST(MapScreen, NothingElseCanBeChosenOnTheWayToALevel)
{
    WholeGame game({.level = 25, .window = {1000, 500}});
    // Settings is tapped before level 24 is chosen, and back, node 23 and the arrow come after it.
    // Play must begin with 24 all the same.
    game.tapAt(game.reach(btn::SETTINGS));
    game.tapLevel(24);
    game.back();
    game.tapAt(game.node(23).art().centerInWindow());
    game.tapAt(game.arrow("prev").art().centerInWindow());
    game.waitForPlay();
    EXPECT_EQ(game.play().levelId, 24);
}

TEST(MapScreen, TheSettingsButtonShieldsAnArrowThatHasScrolledUnderIt)
{
    WholeGame game({.level = 25, .window = {2048, 400}});
    game.tapArrow("prev");
    game.waitFor<OverlayNewStage>();
    const Vec2 button = game.reach(btn::SETTINGS) + Vec2{15, 0};
    const Sprite& arrow = game.arrow("next").art();
    const Vec2 grip{1000, 300};
    // Dragging by 0.95 of the way leaves the arrow slightly short of the button: a gap of 200
    // shrinks to 10. The assertion then makes sure that the arrow really lies under the tap.
    game.drag(grip, grip + (button - arrow.centerInWindow()) * 0.95);
    ASSERT_TRUE(arrow.hitTest(button));

    game.tapAt(button);
    game.waitFor<DialogSettings>();
}

TEST(MapScreen, TheShareOfStarsShowsTheVeryFirstOne)
{
    // The second and third rows belong together: one star on level 1 alone shows as 1, while a
    // save at level 30 with a star everywhere but on level 1 shows 0.
    const struct {
        int level;
        int starsEach;
        int starsOnFirst;
        int percentage;
    } saves[] = {{1, 0, 0, 0}, {2, 0, 1, 1}, {30, 1, 0, 0}, {500, 2, 1, 33}, {1000, 3, 3, 100}};

    for (const auto& [level, starsEach, starsOnFirst, percentage] : saves) {
        SaveGame::level = level;
        // The fill has to come first, or it would overwrite the value for level 1.
        SaveGame::stars.fill(starsEach);
        SaveGame::stars[1] = starsOnFirst;
        EXPECT_EQ(MapHud::starPercentage(), percentage) << "level " << level;
    }
}

} // namespace
} // namespace plinkaroo
