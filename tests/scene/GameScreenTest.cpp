/*
 * Tests the screen on which a level is played, above all how input behaves while something else is
 * going on: a dialog opening or closing, a shot in flight, a grid scrolling away. The fixture
 * starts each test in play on a level that outlasts one good shot, so the number of moves left
 * shows whether a press fired. Tests that need a quick verdict or a special start build their own
 * WholeGame instead.
 */
#include "app/SoundManager.h"
#include "bake/levels/GridText.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "scene/widgets/ButtonView.h"
#include "support/WholeGame.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

constexpr int MOVES = 9;
constexpr Vec2 ON_THE_FIELD{270, 400};

/// A level that one good shot does not end.
LevelData longLevel()
{
    // Changes only the moves and the grid of the quick level; the rest of it stays as it was.
    LevelData level = WholeGame::quickLevel();
    level.meta.objective.numMoves = MOVES;
    level.grid = readGrid(R"(
        R R R R R R # # # # R
         R R R R R # # # # #
    )");
    return level;
}

class GameScreen : public testing::Test {
protected:
    GameScreen()
    {
        // The level is put in place before the wait, so that play begins with it. The member game
        // is already built when this body runs.
        game.useLevel(longLevel());
        game.waitForPlay();
    }

    WholeGame game{{}};
};

TEST_F(GameScreen, APressOnThePauseButtonThatSlidesOffNeitherPausesNorFires)
{
    // The press starts on the button and ends on the field. The button must not act because the
    // release is elsewhere, and the field must not fire because the press was not its own.
    game.drag(game.reach(btn::PAUSE), ON_THE_FIELD);
    game.wait(1);
    EXPECT_TRUE(game.isAt<ScreenGame>());
    EXPECT_EQ(game.play().gamePhase, GamePhase::Playing);
    EXPECT_EQ(game.play().numMovesLeft, MOVES);
}

TEST_F(GameScreen, ASecondaryClickOnThePauseButtonPausesLikeAnyOther)
{
    const Vec2 button = game.reach(btn::PAUSE);
    game.press(button, PointerButton::Secondary);
    game.release(button, PointerButton::Secondary);
    game.waitFor<DialogPause>();
    EXPECT_EQ(game.play().gamePhase, GamePhase::Paused);
}

TEST(FirstRun, TheFirstLevelLetsTheStartUpBackgroundGo)
{
    // Drawn for real, so that a picture released while still shown would fail the draw.
    WholeGame game({.rendering = true});
    game.waitForPlay();
    // Gives the renderer frames to draw after play has begun, when the background must be gone.
    game.frames(2);
    EXPECT_FALSE(textures().isAllocated(res::SCREEN_BG));
}

TEST(Pause, AWinningShotInFlightDecidesNothingUntilThePauseIsOver)
{
    WholeGame game({});
    game.shootWell();
    game.tap(btn::PAUSE);
    // Ample time for the shot to land if the world were running; the level may be decided only
    // after the dialog is closed.
    game.wait(15);
    EXPECT_TRUE(game.isAt<DialogPause>());
    EXPECT_EQ(game.play().gamePhase, GamePhase::Paused);

    game.tap(btn::CLOSE);
    game.waitFor<DialogLevelPass>();
}

TEST_F(GameScreen, NothingOpensWhileTheGridScrollsAwayForARestart)
{
    // The second shot is still popping when the dialog has come and gone.
    LevelData level = longLevel();
    level.grid = readGrid(R"(
        R R R R R R # # # # R
         R R R R R . . . . .
        # # # # # . . . . . .
    )");
    // The running level keeps its grid; the new one comes in with the restart below.
    game.useLevel(level);
    game.tap(btn::PAUSE);
    game.tap(btn::RESTART);
    game.shootWell();
    game.tap(btn::PAUSE);
    game.tap(btn::RESTART);
    game.waitFor<ScreenGame>();
    // Bubbles still to be solved show that the old grid is really there, so the presses below fall
    // into the time being tested.
    ASSERT_GT(game.play().world->countBubblesToSolve(), 0);

    game.tapAt(game.widget(btn::PAUSE).art().centerInWindow());
    game.back();
    EXPECT_FALSE(game.widget(btn::PAUSE).get_enabled());
    EXPECT_TRUE(game.isAt<ScreenGame>());

    game.waitFor<OverlayLevelObjective>();
    game.waitForPlay();
    EXPECT_EQ(game.play().numMovesLeft, MOVES);
}

TEST(Dialog, ATapFollowedByTheBackKeyClosesItOnce)
{
    WholeGame game({});
    game.loseLevel();
    // Sent without waiting for the dialog to close, so that the back key arrives on top of the
    // tap. A second closing would play the sound twice.
    game.tapAt(game.reach(btn::OK));
    game.back();
    game.waitFor<ScreenMap>();
    EXPECT_EQ(game.device().timesPlayed(res::DIALOG_CLOSE), 1);
}

TEST_F(GameScreen, TheLastTapOnADialogThatIsStillOpeningCountsOnceItIsOpen)
{
    game.tap(btn::PAUSE);
    game.waitForOpening<DialogPause>();
    game.wait(0.2);
    // Three wishes arrive while the dialog opens: back, map and restart. None may act before it is
    // open, and then only the last counts, which is why the level's objective appears and not the
    // map.
    game.back();
    for (const std::string_view button : {btn::BACK_TO_MAP, btn::RESTART})
        game.tapAt(game.widget(button).art().centerInWindow());
    game.wait(0.3);
    EXPECT_EQ(game.device().timesPlayed(res::DIALOG_CLOSE), 0);
    game.waitFor<OverlayLevelObjective>();
}

TEST_F(GameScreen, ThePressThatClosesAnOverlayFiresNoShot)
{
    // The press closes the overlay and is held until play has begun, so its release falls on the
    // live field. It must not cost a move.
    const auto closeWithALongPress = [&] {
        game.press(ON_THE_FIELD);
        game.waitForPlay();
        game.release(ON_THE_FIELD);
        EXPECT_EQ(game.play().numMovesLeft, MOVES);
    };
    game.back();
    closeWithALongPress();

    game.tap(btn::PAUSE);
    game.tap(btn::RESTART);
    game.waitForOpening<OverlayLevelObjective>();
    const double opened = timeBase().elapsed();
    closeWithALongPress();
    // The press came while the overlay was still sliding in, and play has to begin within 2 of
    // that moment.
    EXPECT_LT(timeBase().elapsed() - opened, 2) << "a press during the slide counts too";

    // A new press does fire, which shows that the shots above were held back and not the input as
    // a whole: 9 - 1 = 8 moves are left.
    game.tapAt(ON_THE_FIELD);
    EXPECT_EQ(game.play().numMovesLeft, MOVES - 1);
}

TEST(EndOfLevel, NeitherPauseNorBackKeyInterruptsIt)
{
    WholeGame game({});
    game.shootBadly();
    // Stops between the verdict and its dialog, when the game screen is still on top.
    game.waitUntil([&] { return game.play().levelFail; }, "the verdict");
    game.tapAt(game.widget(btn::PAUSE).art().centerInWindow());
    game.back();
    EXPECT_FALSE(dynamic_cast<ButtonView&>(game.widget(btn::PAUSE)).isVisible());
    EXPECT_TRUE(game.isAt<ScreenGame>());
}

TEST_F(GameScreen, TheObjectiveNamesItsTarget)
{
    const auto line = [](LevelObjective kind, int target) {
        return OverlayLevelObjective::describe({.levelObjective = kind, .targets = {{{target, 5}}}});
    };
    EXPECT_EQ(line(LevelObjective::PopBubbles, BubbleCode::COLOR7), "Pop the turquoise bubbles!");
    EXPECT_EQ(line(LevelObjective::FreeTargets, BubbleCode::COLLECTIBLE + 2), "Free the cupcakes!");
    // A target that does not suit the kind of objective gives an empty line: an obstacle is not
    // popped by colour, and a colour is not a thing to free.
    EXPECT_EQ(line(LevelObjective::PopBubbles, BubbleCode::OBSTACLE), "");
    EXPECT_EQ(line(LevelObjective::FreeTargets, BubbleCode::COLOR1), "");
}

TEST(Tutorial, OneThatIsUnknownIsLeftOut)
{
    WholeGame game({});
    LevelData level = WholeGame::quickLevel();
    level.meta.tutorial = "special_rainbow";
    game.useLevel(level);
    game.waitFor<OverlayLevelObjective>();
    // The level must go on to play as if it had no tutorial at all.
    game.waitFor<ScreenGame>();
    EXPECT_EQ(game.play().gamePhase, GamePhase::Playing);
}

} // namespace
} // namespace plinkaroo
