/*
 * Plays levels of a few bubbles to check when the game calls a level passed or failed, and what
 * happens from then until the result is reported. Each test sets up a level, mostly through
 * playFor, usually lands or fires a shot, and then steps time until a flag, message or sound is
 * due. A pass shows in levelPass one tick after the deciding shot, while a fail waits until the
 * field is resolved. The run calls take seconds, whereas runUntil and runUntilMessage give back
 * the ticks that went by.
 */
#include "GameTest.h"

#include "app/Ga.h"
#include "app/Plinkaroo.h"
#include "app/services/ZorvaneExtension.h"
#include "app/services/ZorvaneGameServices.h"
#include "support/ScriptedExtension.h"

namespace plinkaroo {
namespace {

using enum LevelObjective;

class EndOfLevel : public GameTest {
protected:
    // The flag is static and outlives the fixture, so it is put back here, even after a test that
    // ended early.
    ~EndOfLevel() override { Plinkaroo::extra = false; }

    /// A level of the given kind that takes `score` to pass.
    void playFor(LevelObjective objective, std::string_view picture, int numMoves, int score,
                 std::array<Target, 3> targets = {})
    {
        LevelData level = levelOf(picture);
        // With ReachScore the first star costs a single point and the other two the full score. A
        // level that passed at its first star would thus be caught by the row that scores 30 of 31
        // and has to stay open.
        const int firstStar = objective == ReachScore ? 1 : score;
        level.meta.objective = {objective, targets, {firstStar, score, score}, numMoves};
        play(level);
    }

    bool isDecided() const { return game().gamePhase == GamePhase::Over; }
};

// Three popped 1s are worth 30 points, so a score of 30 is just reached and 31 just missed. A
// demand for nine 1s is met when the three that exist are popped. Of two demands for the same type
// the smaller one counts: three popped 1s satisfy 2 and 5, but not 5 and 5. Three 1s do not make
// up for a missing 2 either. A single freed target is not enough while another X is left.
TEST_F(EndOfLevel, ShotDecidesTheLevelOrLeavesItOpen)
{
    // NO_MOVES and NO_SCORE stand for the fail reasons OutOfMoves and NotEnoughScore. OPEN means
    // that the level still runs three seconds after the shot.
    enum Outcome { OPEN, PASS, NO_MOVES, NO_SCORE };
    struct Case {
        const char* what;
        LevelObjective objective;
        const char* picture;
        int numMoves;
        int score;
        Outcome outcome;
        std::array<Target, 3> targets;
    };
    // The shot is a 1, and lands in the first cell.
    const Case cases[] = {
        {"score reached exactly", ReachScore, ". 1 1 2", 5, 30, PASS},
        {"score short, moves left", ReachScore, ". 1 1 2", 5, 31, OPEN},
        {"score short, no move left", ReachScore, ". 1 1 2", 1, 31, NO_MOVES},
        {"score short, no bubble left", ReachScore, ". 1 1", 1, 31, NO_SCORE},
        {"only specials left", ClearBubbles, ". 1 1 # B X", 5, 30, PASS},
        {"concealed bubble left", ClearBubbles, ". 1 1 # b", 1, 30, NO_MOVES},
        {"cleared, score short, moves left", ClearBubbles, ". 1 1 #", 5, 31, OPEN},
        {"cleared, score short, no move left", ClearBubbles, ". 1 1 #", 1, 31, NO_SCORE},
        {"all that there were of a colour", PopBubbles, ". 1 1 2", 5, 30, PASS, {{{1, 9}}}},
        {"popped, score short, no move left", PopBubbles, ". 1 1 2", 1, 31, NO_SCORE, {{{1, 2}}}},
        {"surplus of another type", PopBubbles, ". 1 1 2", 5, 0, OPEN, {{{1, 1}, {2, 1}}}},
        {"type named twice", PopBubbles, ". 1 1 2 1 1 1", 5, 0, OPEN, {{{1, 5}, {1, 5}}}},
        {"smaller of two amounts", PopBubbles, ". 1 1 2 1 1 1", 5, 0, PASS, {{{1, 2}, {1, 5}}}},
        {"target left, no move left", FreeTargets, ". X # X", 1, 0, NO_MOVES, {{{51, 1}}}},
        {"targets freed", FreeTargets, ". X # Y", 1, 0, PASS, {{{51, 1}}}},
    };

    for (const Case& level : cases) {
        SCOPED_TRACE(level.what);
        playFor(level.objective, level.picture, level.numMoves, level.score, level.targets);
        placeShot({0, 0}, 1);
        tick();
        // One tick is too short for the pops to be booked, so a pass at this point must come from
        // the forecast.
        EXPECT_EQ(game().levelPass, level.outcome == PASS) << "a pass is forecast, not waited for";
        EXPECT_FALSE(game().levelFail) << "a fail waits until all is resolved";

        run(3);
        EXPECT_EQ(isDecided(), level.outcome != OPEN);
        // Comparing both sides as booleans also checks that a passed or open level carries neither
        // reason, so a reason left by the row before would show up.
        EXPECT_EQ(game().failReason == FailReason::OutOfMoves, level.outcome == NO_MOVES);
        EXPECT_EQ(game().failReason == FailReason::NotEnoughScore, level.outcome == NO_SCORE);
    }
}

// The reason is OutOfMoves although only one of the five moves has been spent, so it must not be
// read as a statement about the move counter.
TEST_F(EndOfLevel, EmptyFieldFailsWithMovesLeftWhenATargetCanNoLongerBeMet)
{
    // A breakable bubble that cracks is not booked.
    playFor(PopBubbles, ". A", 5, 0, {{{BubbleCode::BREAKABLE + 1, 1}}});
    placeShot({0, 0}, 1);
    runUntilMessage(Game::MSG_ON_LEVEL_FAIL);
    EXPECT_EQ(game().failReason, FailReason::OutOfMoves);
}

// No shot and no tick follow playFor, so the fail has to be found while the level starts.
TEST_F(EndOfLevel, LevelWithoutMovesFailsAtOnce)
{
    playFor(ClearBubbles, "1", 0, 0);
    EXPECT_TRUE(game().levelFail);
}

// The only move pops three 1s, which meets the target but brings 30 of 100 points. Half a second
// later the level must still be undecided, so that the extra 150 points can lift the score to 180
// and pass it.
TEST_F(EndOfLevel, PointsThatComeAfterTheLastTargetStillPass)
{
    playFor(PopBubbles, ". 1 1 2", 1, 100, {{{1, 2}}});
    placeShot({0, 0}, 1);
    run(0.5);
    game().givePoints(150);
    tick();
    EXPECT_TRUE(game().levelPass);
}

// The shot is worth 30 points, or three of the five 1s. Both are booked during the pause, and a
// forecast that were still added afterwards would make 60 points or six 1s, and so pass either
// level wrongly.
TEST_F(EndOfLevel, ForecastIsNotAddedToWhatWasBookedDuringAPause)
{
    for (const LevelObjective objective : {ReachScore, PopBubbles}) {
        playFor(objective, ". 1 1 2 1 1 1", 5, objective == ReachScore ? 60 : 0, {{{1, 5}}});
        placeShot({0, 0}, 1);
        game().pause();
        run(1);
        game().resume();
        tick();
        EXPECT_FALSE(isDecided());
    }
}

TEST_F(EndOfLevel, ForecastIsNotAddedToWhatWasBookedInTheTickOfTheImpact)
{
    // After a swap the first shot ticks later than the second. Cut off by it without a delay, it is
    // booked in that very tick: as one of the two targets.
    playFor(PopBubbles, R"(
        4 4 . . X
         . . . . #
    )",
            5, 0, {{{4, 2}}});
    load(7);
    // A swap that is refused would leave the usual tick order in place and the test without its
    // subject, hence the assertion.
    ASSERT_TRUE(game().swapColors());
    placeShot({5, 1}, 4);

    EXPECT_EQ(shootAt({8, 1}, 7), Point(3, 1));
    // One of the two demanded 4s is booked by now. Were the same bubble still in the forecast, the
    // one that remains would seem to be met and the next tick would pass the level.
    EXPECT_EQ(game().remainingTargetsByType[4], 1);
    tick();
    EXPECT_FALSE(isDecided());
}

// The points pass the level while its first shot is still flying. The final drop has to wait for
// the snap, or the late bubble would be left on the board. One of three moves is spent, so two
// rain.
TEST_F(EndOfLevel, SequenceWaitsForAShotThatIsInFlightWhenTheLevelIsPassed)
{
    playFor(ReachScore, "1 2", 3, 100);
    // So flat that it is under way for longer than the wait before the final drop.
    fireAt(world().cannonRay.p + Vec2(9, -1));
    game().givePoints(100);

    runUntilMessage(Game::MSG_ON_BULLET_SNAP);
    EXPECT_EQ(countSounds(res::DROP_ALL_BUBBLES), 0);
    EXPECT_FALSE(game().inputEnabled);
    runUntilMessage(Game::MSG_ON_LEVEL_PASS);
    EXPECT_EQ(board(), "");
    EXPECT_EQ(countMessages(Game::MSG_ON_BULLET_RAIN), 2);
}

TEST_F(EndOfLevel, PassIsReportedWithTheMovesThatRainWhetherTheShotInFlightSnapsOrComesBack)
{
    ScriptedExtension extension;
    ZorvaneGameServices::attach(&extension);
    ZorvaneExtension::init("test", true);
    // The services have to be attached and initialized before the levels are played, as the events
    // are read from the calls that this extension records.
    extension.send(ZorvaneGameServicesEvent::INITIALIZED);

    // A shot that snaps costs its move, so two of three are left to rain. One that comes back does
    // not, and all three rain.
    const struct {
        const char* what;
        const char* picture;
        Vec2 aim;
        int numRained;
    } cases[] = {
        // So flat that it is under way for longer than the wait before the final drop.
        {"snaps", "1 2", {9, -1}, 2},
        // The top of the column is out of view, and the shot comes back from the top of the view.
        {"comes back", "1\n2\n1\n2\n1\n2\n1\n2\n1\n2\n1\n2\n1\n2", {0, -5}, 3},
    };
    for (const auto& shot : cases) {
        SCOPED_TRACE(shot.what);
        // Exactly one win event is expected for each case, so the calls of the case before must
        // go.
        extension.calls.clear();
        playFor(ReachScore, shot.picture, 3, 100);
        fireAt(world().cannonRay.p + shot.aim);
        game().givePoints(100);
        runUntilMessage(Game::MSG_ON_LEVEL_PASS);

        EXPECT_EQ(countMessages(Game::MSG_ON_BULLET_RAIN), shot.numRained);
        const std::vector<std::string> events = extension.callsOf("trackEvent");
        // The event has to end with the same number of moves that rained, which ties the report to
        // what was seen on screen.
        EXPECT_EQ(std::ranges::count_if(events,
                                        [&](const std::string& event) {
                                            return event.find("|Level_Win|") != std::string::npos &&
                                                   event.ends_with("|" + std::to_string(shot.numRained));
                                        }),
                  1)
            << testing::PrintToString(events);
    }
    // The extension is a local of this test, so it is detached before it goes out of scope.
    ZorvaneGameServices::attach(nullptr);
}

// Follows a pass through all its stages: the board drops, the banner runs, the moves left rain,
// and after a wait the pass is reported once.
TEST_F(EndOfLevel, PassDropsWhatIsInViewShowsTheBannerAndRainsTheMovesLeft)
{
    Plinkaroo::extra = true;
    playFor(ReachScore, ". 1 1 2 #", 4, 30);
    placeShot({0, 0}, 1);
    // Without an active bouncer no falling bubble can earn extra, which keeps the score exact: 30
    // for the pop and 200 for the drop.
    game().numActiveBouncer = 0;
    settle();

    EXPECT_NEAR(runUntil([&] { return board().empty(); }), 30, 3);
    EXPECT_NEAR(runUntil([&] { return game().gameOverMessageComplete; }), 30 + 195, 3);
    EXPECT_EQ(game().score, 230);
    EXPECT_EQ(countMessages(Game::MSG_ON_SHOW_GAME_OVER_MESSAGE), 0);

    EXPECT_LE(runUntilMessage(Game::MSG_ON_BULLET_RAIN), 2);
    // The y axis points down, so a strongly negative velocity is a bubble shot upwards.
    EXPECT_LT(world().bubbleList.back()->velocity.y, -38);
    EXPECT_NEAR(runUntilMessage(Game::MSG_ON_BULLET_RAIN), 12, 7);
    runUntilMessage(Game::MSG_ON_LEVEL_PASS_WAIT);
    // Three of the four moves were left. Their bubbles must be gone before the wait begins, and
    // they add nothing to the 230 points.
    EXPECT_EQ(countMessages(Game::MSG_ON_BULLET_RAIN), 3);
    EXPECT_TRUE(world().bubbleList.empty());
    EXPECT_EQ(game().score, 230);

    EXPECT_NEAR(runUntilMessage(Game::MSG_ON_LEVEL_PASS), 120, 1);
    run(5);
    EXPECT_EQ(countMessages(Game::MSG_ON_LEVEL_PASS), 1);
}

// The single move pops nothing, so the level fails. Calling resume while the banner shows must
// neither cut its 195 ticks short nor bring the level back, and the board stays as it was.
TEST_F(EndOfLevel, FailShowsTheBannerAtOnceAndCannotBeResumed)
{
    Plinkaroo::extra = true;
    playFor(ClearBubbles, "2", 1, 0);
    placeShot({1, 0}, 1);
    EXPECT_LE(runUntilMessage(Game::MSG_ON_SHOW_GAME_OVER_MESSAGE), 3);
    game().resume();
    EXPECT_NEAR(runUntilMessage(Game::MSG_ON_LEVEL_FAIL), 195, 1);
    EXPECT_EQ(board(), boardOf("2 1"));
}

TEST_F(EndOfLevel, RestartInTheMidstOfAShotLeavesNothingBehind)
{
    // The cannon reloads, the gap keeper holds the input, and the forecast awaits its test.
    play(belowObstacles(14, "1 1\n 2"));
    placeShot({2, 14}, 1);
    // Makes sure that all these states are really pending, as the restart would otherwise have
    // nothing to clear.
    ASSERT_TRUE(game().isCannonAnimRunning && game().waitForDescendBeforeEnablingInput);

    LevelData next = levelOf("1");
    // A forecast of 30 points carried over from the three 1s would be enough for all of these
    // stars, so the new level would not stay open.
    next.meta.objective.scoreStars = {10, 20, 30};
    setUp(next);
    beginPlay();
    EXPECT_FALSE(game().waitForDescendBeforeEnablingInput);
    EXPECT_TRUE(game().shoot());
    runUntilReady();
    EXPECT_FALSE(isDecided());
}

} // namespace
} // namespace plinkaroo
