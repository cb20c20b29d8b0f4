/*
 * Plays whole journeys through the game, from launch over levels, dialogs and the map to exit,
 * each once as a phone and once as a desktop window. The tests drive a WholeGame by taps, key
 * presses and host events, wait for a type of scene to arrive, and then compare texts, music gains
 * and the global SaveGame. Many of them relaunch the game to show that progress and switches were
 * really stored. The order of the waits is part of what is tested, since it spells out the route.
 * The last test runs outside the fixture and counts the art held in memory from stage to stage.
 */
#include "app/RunningApp.h"
#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "app/services/ZorvaneGameServices.h"
#include "board/StageInfo.h"
#include "engine/graphics/RenderService.h"
#include "game/Game.h"
#include "map/Avatar.h"
#include "map/LevelMap.h"
#include "map/MapControl.h"
#include "scene/widgets/ButtonView.h"
#include "scene/widgets/ToggleButtonView.h"
#include "support/WholeGame.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The cast is to a reference, so a name that belongs to another kind of widget throws
// std::bad_cast instead of passing for a switch that is off.
bool isOn(std::string_view toggle)
{
    return dynamic_cast<ToggleButtonView&>(WholeGame::widget(toggle)).isOn();
}

/// On a phone held upright, and in a wide desktop window.
class Route : public testing::TestWithParam<bool> {
protected:
    // The test parameter decides both phone and window, so values that a test sets for these two
    // are overwritten.
    static WholeGame start(WholeGame::Setup setup)
    {
        setup.phone = GetParam();
        setup.window = setup.phone ? WholeGame::PORTRAIT : WholeGame::LANDSCAPE;
        return WholeGame(setup);
    }
};

// testing::Bool() runs each test with false and true; the lambda makes the names end in Desktop or
// Phone instead of an index.
INSTANTIATE_TEST_SUITE_P(On, Route, testing::Bool(),
                         [](const auto& run) { return run.param ? "Phone" : "Desktop"; });

TEST_P(Route, ANewPlayerLearnsPassesTheFirstLevelAndIsWalkedToTheSecond)
{
    // No level is given here, and the game goes straight to the first level's objective without
    // stopping at the map.
    WholeGame game = start({.quickLevels = false});
    game.waitFor<OverlayLevelObjective>();
    EXPECT_THAT(game.texts(), Contains("Level 1"));
    game.waitFor<DialogTutorial>();
    EXPECT_TRUE(game.gainOf(SoundManager::GAME_MUSIC));
    game.winLevel();
    EXPECT_THAT(game.texts(), Contains("Level 1 completed!"));
    // Noted while the level's state is at hand, for comparison with the stored stars after the
    // relaunch.
    const int stars = game.play().numStarsEarned;
    game.tap(btn::OK);

    game.waitFor<ScreenMap>();
    const Avatar& avatar = *game.map().findChild<Avatar>();
    const int layout = StageInfo::getStageVariation(1);
    // Waypoints count from 0, so level 1 stands at waypoint 0 and the walk to level 2 ends at
    // waypoint 1.
    EXPECT_EQ(avatar.position(), StageInfo::getWaypointCoordinates(0, layout));
    EXPECT_FALSE(dynamic_cast<ButtonView&>(game.widget(btn::SETTINGS)).isVisible());
    game.back();
    EXPECT_TRUE(game.isAt<ScreenMap>()) << "nothing interrupts the walk";
    game.waitUntil([&] { return avatar.position() == StageInfo::getWaypointCoordinates(1, layout); },
                   "the avatar");

    game.waitFor<OverlayLevelObjective>();
    EXPECT_THAT(game.texts(), Contains("Level 2"));
    game.waitForPlay();

    // Level 2 has only been entered, not won, so what is found after the relaunch was stored for
    // the win of level 1.
    game.relaunch();
    EXPECT_EQ(game.waitFor<ScreenMap>().currentLevel, 2);
    EXPECT_EQ(SaveGame::stars[1], stars);
}

TEST_P(Route, ALostLevelIsTriedAgainWithoutItsTutorialOrLeftForTheMap)
{
    // The player has reached level 25 but plays 23, so neither losing nor leaving may move the
    // saved level.
    WholeGame game = start({.level = 25});
    LevelData level = WholeGame::quickLevel();
    level.meta.tutorial = "special_obstacle";
    game.useLevel(level);

    game.tapLevel(23);
    game.waitFor<DialogTutorial>();
    game.loseLevel();
    EXPECT_THAT(game.texts(), Contains("Level 23 failed"));
    game.tap(btn::OK);
    // On a retry the objective is followed by play, with no tutorial in between, and the one move
    // of the quick level is available again.
    game.waitFor<OverlayLevelObjective>();
    game.waitFor<ScreenGame>();
    EXPECT_EQ(game.play().numMovesLeft, 1);

    game.loseLevel();
    game.tap(btn::CLOSE);
    EXPECT_EQ(game.waitFor<ScreenMap>().currentLevel, 23);
    EXPECT_EQ(SaveGame::level, 25);

    // Entering the level from the map, unlike retrying it, brings the tutorial back, even though
    // it was seen before.
    game.tapLevel(23);
    game.waitFor<DialogTutorial>();
    game.back();
    game.winLevel();
}

TEST_P(Route, PauseLeadsToTheSettingsARestartAndTheMap)
{
    WholeGame game = start({.level = 5});
    game.tapLevel(4);
    game.waitForPlay();
    // The gain is 1 in play and 0.25 while the settings lie over the paused level. Music that is
    // switched off or has ended gives a result that tests as false.
    EXPECT_EQ(game.gainOf(SoundManager::GAME_MUSIC), 1);

    game.tap(btn::PAUSE);
    game.tap(btn::SETTINGS);
    game.waitFor<DialogSettings>();
    EXPECT_EQ(game.gainOf(SoundManager::GAME_MUSIC), 0.25);
    game.tap(btn::MUSIC);
    EXPECT_FALSE(game.gainOf(SoundManager::GAME_MUSIC));
    game.tap(btn::MUSIC);
    // The back key closes only the settings; the pause dialog beneath them is still there to offer
    // the restart.
    game.back();

    game.tap(btn::RESTART);
    game.waitForPlay();
    EXPECT_EQ(game.play().numAttempts, 1);
    EXPECT_EQ(game.gainOf(SoundManager::GAME_MUSIC), 1);

    game.tap(btn::PAUSE);
    game.tap(btn::SETTINGS);
    game.tap(btn::CLOSE);
    game.tap(btn::BACK_TO_MAP);
    EXPECT_EQ(game.waitFor<ScreenMap>().currentLevel, 4);
    // Leaving through the pause dialog must also end the paused phase.
    EXPECT_NE(game.play().gamePhase, GamePhase::Paused);
    // Leaves time for the change of music, after which the map's track alone is heard at full
    // gain.
    game.wait(4);
    EXPECT_FALSE(game.gainOf(SoundManager::GAME_MUSIC));
    EXPECT_EQ(game.gainOf(SoundManager::MAP_MUSIC), 1);
}

TEST_P(Route, TheSwitchesOutlastTheProgram)
{
    WholeGame game = start({.level = 5});
    game.tap(btn::SETTINGS);
    game.tap(btn::MUSIC);
    game.tap(btn::CLOSE);

    // The first relaunch must find the music off; the second must find it on again and the effects
    // off. Each switch is thus seen to be stored by itself.
    game.relaunch();
    game.tap(btn::SETTINGS);
    game.waitFor<DialogSettings>();
    EXPECT_FALSE(isOn(btn::MUSIC));
    EXPECT_FALSE(game.gainOf(SoundManager::MAP_MUSIC));
    game.tap(btn::MUSIC);
    EXPECT_TRUE(game.gainOf(SoundManager::MAP_MUSIC));
    game.tap(btn::EFFECTS);
    game.back();

    game.relaunch();
    game.tap(btn::SETTINGS);
    game.waitFor<DialogSettings>();
    EXPECT_TRUE(isOn(btn::MUSIC));
    EXPECT_FALSE(isOn(btn::EFFECTS));
    // The dialog has just opened without its sound, so the stored switch silences effects and does
    // not merely look switched off.
    EXPECT_EQ(game.device().timesPlayed(res::DIALOG_OPEN), 0);
}

TEST_P(Route, AReplayAtTheEndOfAnEarlierStageOnlyImprovesItsStars)
{
    // Level 45 lies in stage 3 (41 to 60), so one step back leads to stage 2, whose last level is
    // 40.
    WholeGame game = start({.level = 45, .stars = 1});
    game.tapArrow("prev");
    game.waitFor<OverlayNewStage>();
    game.tapLevel(40);
    game.winLevel();
    game.tap(btn::CLOSE);

    game.waitFor<ScreenMap>();
    // The map returns to the replayed level: its node is in view, and there is no avatar because
    // no walk to a next level follows. The saved level stays at 45 while the stars of level 40
    // rise from 1 to 3.
    EXPECT_TRUE(game.node(40).isEnabled());
    EXPECT_TRUE(windowBox().contains(game.node(40).art().centerInWindow()));
    EXPECT_EQ(game.map().findChild<Avatar>(), nullptr);
    EXPECT_EQ(SaveGame::level, 45);
    EXPECT_EQ(SaveGame::stars[40], 3);
}

TEST_P(Route, TheArrowsLeadToEachStageReachedAndNoFurther)
{
    WholeGame game = start({.level = 57});
    // Follows one arrow and reports the headline together with the level that the map then
    // selects. The headline is copied while the overlay is on top, before the wait for the map.
    const auto go = [&](std::string_view arrow) {
        game.tapArrow(arrow);
        game.waitFor<OverlayNewStage>();
        const std::string headline = game.texts().front();
        return headline + " at " + std::to_string(game.waitFor<ScreenMap>().currentLevel);
    };

    // An earlier stage opens at its first level, 21 or 1, while the stage in progress opens at the
    // saved level 57.
    EXPECT_EQ(go("prev"), "Map 2/50 at 21");
    EXPECT_EQ(go("prev"), "Map 1/50 at 1");
    EXPECT_FALSE(game.arrow("prev").isEnabled());
    EXPECT_EQ(go("next"), "Map 2/50 at 21");
    EXPECT_EQ(go("next"), "Map 3/50 at 57");
    EXPECT_FALSE(game.arrow("next").isEnabled());
}

TEST_P(Route, ACompletedStageIsCelebratedAndTheMapPansOverTheNext)
{
    // Stages have 20 levels, so 140 = 7 * 20 is the last level of stage 7 and 141 the first of
    // stage 8.
    WholeGame game = start({.level = 140});
    game.tapLevel(140);
    game.winLevel();
    game.tap(btn::OK);

    game.waitFor<DialogStageComplete>();
    EXPECT_THAT(game.texts(), ElementsAre(StageInfo::getStageName(7), "You have completed map 7/50!"));
    game.tap(btn::OK);
    game.waitFor<ScreenMap>();
    // The node becomes enabled only when the pan is over, so it serves as the signal; the canvas
    // must then rest at its left end.
    game.waitUntil([&] { return game.node(141).isEnabled(); }, "the end of the pan");
    EXPECT_EQ(game.map().canvas().position.x, 0);

    game.tapLevel(141);
    game.waitForPlay();
    EXPECT_EQ(game.play().levelId, 141);
}

TEST_P(Route, TheLastLevelIsCelebratedOnceAndStaysPlayable)
{
    WholeGame game = start({.level = 1000});
    game.tapLevel(1000);
    game.winLevel();
    game.tap(btn::OK);
    game.waitFor<DialogStageComplete>();
    game.back();
    // The stage dialog comes first, and closing it, here by the back key, leads on to the dialog
    // for the whole game.
    game.waitFor<DialogGameOver>();
    game.tap(btn::OK);
    game.waitFor<ScreenMap>();
    EXPECT_TRUE(game.node(1000).isEnabled());

    game.relaunch();
    EXPECT_TRUE(SaveGame::gameOver);
    EXPECT_EQ(SaveGame::level, 1000);
    game.tapLevel(1000);
    game.winLevel();
    // With gameOver stored, a second win goes from the level's own dialog to the map without
    // either celebration.
    game.tap(btn::OK);
    game.waitFor<ScreenMap>();
    EXPECT_TRUE(game.node(1000).isEnabled());
}

TEST_P(Route, AnUpdateIsOfferedBeforeTheGameGoesOn)
{
    // Declared before the game so that it is destroyed after it. The deployment's values are
    // filled in before the game starts.
    const TestDeployment release;
    deployment().appId = "com.example.plinkaroo";
    deployment().contentHost = "content.example";
    WholeGame game = start({});
    game.host().answerRequest("1.3.0");

    game.tap(btn::OK);
    EXPECT_THAT(game.host().openedLinks, ElementsAre("market://details?id=com.example.plinkaroo"));
    // Following the link does not close the dialog; the game goes on only when it is closed.
    game.wait(5);
    EXPECT_TRUE(game.isAt<DialogNewVersion>());
    game.tap(btn::CLOSE);
    game.waitForPlay();

    game.relaunch();
    // This answer brings no offer, so the start runs through to the map in about 3 seconds.
    game.host().answerRequest("1.2.3");
    EXPECT_NEAR(game.waitUntil(game.isAt<ScreenMap>, "the map"), 3, 0.2);
}

TEST_P(Route, NothingIsDrawnWhileAnAdvertShows)
{
    WholeGame game = start({.level = 3});
    game.extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    // The list of calls keeps growing, so the number is the total of requests so far, not those
    // since the last advert.
    const auto watchAdvert = [&](size_t number) {
        game.waitUntil([&] { return game.extension.callsOf("showInterstitial").size() == number; },
                       "the request");
        game.extension.send(AdEvent::SCREEN_PRESENTED);
        game.wait(5);
        EXPECT_TRUE(live<RenderService>().isAsleep());
        game.extension.send(AdEvent::SCREEN_DISMISSED);
        // Checked without a frame in between: drawing resumes as soon as the advert is dismissed.
        EXPECT_FALSE(live<RenderService>().isAsleep());
        game.tap(btn::OK);
    };

    game.tapLevel(3);
    game.loseLevel();
    watchAdvert(1);
    // OK on the failed level has started it again, so it can be won here without going through the
    // map.
    game.winLevel();
    watchAdvert(2);
    game.waitFor<ScreenMap>();
}

TEST_P(Route, OnlyTwoPressesOfTheBackKeyInARowEndTheProgram)
{
    WholeGame game = start({.level = 3});
    // A press during the start is not the first of the two: the map still appears, and the next
    // press only opens the exit overlay.
    game.back();
    game.waitFor<ScreenMap>();
    game.back();
    game.waitFor<OverlayExit>();
    // The overlay goes away by itself after about 1.5, and a press after that would have to begin
    // again.
    EXPECT_NEAR(game.waitUntil(game.isAt<ScreenMap>, "the map"), 1.5, 0.05);

    game.tapLevel(3);
    game.waitFor<OverlayLevelObjective>();
    // This press closes the objective, the next one opens the exit overlay, and only the one after
    // that ends the program.
    game.back();
    game.waitForPlay();
    game.back();
    EXPECT_TRUE(game.isAt<OverlayExit>());
    EXPECT_FALSE(runtime().isExiting());
    game.back();
    EXPECT_TRUE(runtime().isExiting());
}

TEST_P(Route, TheGameStandsStillInTheBackgroundAndAsleep)
{
    WholeGame game = start({.level = 3});
    game.tapLevel(3);
    game.waitFor<OverlayLevelObjective>();
    // Neither the tap nor a wait of 10 may close the overlay while the window is deactivated.
    game.host().post({Event::Deactivated});
    game.tapAt(windowSize() / 2.0);
    game.wait(10);
    game.host().post({Event::Activated});
    game.wait(1);
    EXPECT_TRUE(game.isAt<OverlayLevelObjective>());

    // The shot is on its way when the device falls asleep. The score stays 0 for the whole wait,
    // and the win follows only after waking.
    game.shootWell();
    game.host().post({Event::Sleep});
    game.wait(10);
    EXPECT_EQ(game.play().score, 0);
    game.host().post({Event::Wake});
    game.waitFor<DialogLevelPass>();
}

TEST_P(Route, AnUncaughtErrorEndsOnTheCrashPageAndLosesNoProgress)
{
    WholeGame game = start({.level = 3, .crashPage = true});
    game.tapLevel(3);
    // This win is stored before the broken level is used, which is why the relaunch must find
    // level 4.
    game.winLevel();
    EXPECT_THAT(game.host().files().list("reports"), IsEmpty());

    LevelData broken = WholeGame::quickLevel();
    broken.meta.objective.numMoves = -1;
    game.useLevel(broken);
    game.tap(btn::OK);
    // Rendering is not switched on for this game, so a screenshot that is not empty means that the
    // crash page has been drawn.
    game.waitUntil([&] { return !game.host().screenshot().isEmpty(); }, "the crash page");
    EXPECT_THAT(game.host().files().list("reports"), SizeIs(testing::Ge(1)));
    EXPECT_FALSE(game.gainOf(SoundManager::MAP_MUSIC));
    game.back();
    EXPECT_TRUE(runtime().isExiting());

    game.relaunch();
    EXPECT_EQ(game.waitFor<ScreenMap>().currentLevel, 4);
}

TEST(Journey, TheArtOfTheStagesLeftBehindIsGivenBack)
{
    WholeGame game({.level = 1000, .window = WholeGame::LANDSCAPE});
    // Counts the ids that have a texture or are loaded in the registry, leaving out loaded sounds.
    // An id that has both counts once.
    const auto countHeldArt = [] {
        return std::ranges::count_if(assetRegistry().ids(), [](ResourceId id) {
            return textures().isAllocated(id) ||
                   (assetRegistry().isLoaded(id) && !assetRegistry().isSound(id));
        });
    };
    // Enters the stage's first level, returns to the map and steps to the stage before, so the
    // next call must be for that stage. Counting while the new stage's overlay is up makes the
    // numbers comparable.
    const auto visit = [&](int stage) {
        game.tapLevel(StageInfo::firstLevelOf(stage));
        game.tap(btn::PAUSE);
        game.tap(btn::BACK_TO_MAP);
        game.tapArrow("prev");
        game.waitFor<OverlayNewStage>();
        return countHeldArt();
    };

    // The first visit sets the measure, so art that is held throughout is part of it. The loop
    // ends at stage 2 because stage 1 has no earlier stage to step to.
    const auto heldAtFirst = visit(StageInfo::NUM_STAGES);
    for (int stage = StageInfo::NUM_STAGES - 1; stage > 1; --stage)
        ASSERT_EQ(visit(stage), heldAtFirst) << "stage " << stage;
}

} // namespace
} // namespace plinkaroo
