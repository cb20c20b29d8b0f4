/*
 * Checks what the solver does with a shot that has landed: what pops, drops, is revealed or
 * collected, what it earns and when each bubble goes. Most cases are pictures in a table, played
 * by one parameterized test that compares the board, the solution and the settled score. Further
 * tests look at timing, sound and allocations. The last one plays the same pictures again with
 * every color and reachable cell, and holds the baker's forecast against the game, so a new row in
 * the table extends that test too.
 */
#include "GameTest.h"

#include "bake/levels/ShotForecast.h"
#include "game/solver/Solver.h"
#include "support/AllocationCounter.h"

namespace plinkaroo {
namespace {

using testing::DoubleNear;
using testing::Pointwise;

class Solving : public GameTest {
protected:
    const Solution& solution() const { return world().solver->solution; }

    /// Of the bubbles on their way out, in the order of the board, and last the shot's.
    std::vector<double> delays() const
    {
        std::vector<double> found;
        // Follows the board's own order, so expected lists must name the bubbles from the top row
        // down, with the shot at the end because it joined last.
        for (const Bo* bubble : world().bubbleList) {
            if (bubble->hasBits(Bo::FLAG_SOLVE_SCHEDULED))
                found.push_back(bubble->solveDelay);
        }
        return found;
    }

    void expectDelays(const std::vector<double>& expected) const
    {
        EXPECT_THAT(delays(), Pointwise(DoubleNear(TOLERANCE), expected));
    }
};

/// The shot is a 1, and lands on the star.
struct Rule {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Needs one star: its position is looked up without a check for a missing one.
    std::string before;
    const char* after;
    // Expected twice: at once in the match result, and as the game's score after everything has
    // settled.
    int points;
    // Counts whatever the shot affected, including bubbles that were only revealed or cracked.
    // Three popped and three revealed make 6.
    int numTotal;
    int numStandardCleared;
    // Stays false if the shot only reveals or cracks something, even when a load drops because of
    // it.
    bool success;
};

// A popped or blasted bubble earns 10, a fallen one 100 and a collectible 1000. In
// ClusterHangingFromAPoppedGroupDrops three pop and four fall, which gives 30 + 400 = 430. All
// seven count in the total, but the # and the C are not standard bubbles, which leaves 5.
const Rule RULES[] = {
    {"TwoOfAColorStay", "1 * 2", "1 1 2", 0, 0, 0, false},
    {"ThreeOfAColorPop", "1 1 * 2", ". . . 2", 30, 3, 3, true},
    {"ClusterHangingFromAPoppedGroupDrops",
     R"(1 1 * . 2
         2 . . . 2
        3 # .
         C)",
     R"(. . . . 2
         . . . . 2)",
     430, 7, 5, true},
    {"ClusterWithASecondHoldStays",
     R"(* 1 1 . 2
         . . 3 #)",
     R"(. . . . 2
         . . 3 #)",
     30, 3, 3, true},
    {"ConcealedBubbleIsRevealedTooLateToMatch", "1 * a a", "1 1 1 a", 0, 1, 0, false},
    {"PopRevealsEachNeighborOnce",
     R"(b 1 1 c d
         . * e)",
     R"(2 . . 3 d
         . . 5)",
     30, 6, 3, true},
    {"ConcealedBubbleFallsRevealed",
     R"(* 1 1 . #
         . . 2
        . . . c)",
     ". . . . #", 230, 6, 5, true},
    {"CollectiblesNextToTheShotAreCollected",
     R"(2 X Y
         2 * .)",
     R"(2
         2 1)",
     2000, 2, 0, true},
    {"ShotThatHungOnlyFromACollectibleDrops",
     R"(X . . 2
         *)",
     ". . . 2", 1100, 2, 1, true},
    {"FallingCollectibleIsCollected",
     R"(* 1 1 . #
         . . Z)",
     ". . . . #", 1030, 4, 3, true},
    {"BreakableLosesAHitPointAndUsesUpTheShot", "C * 1", "B . 1", 10, 2, 1, false},
    {"ShotThatMatchesBesideABreakablePopsOnce", "B * 1 1", "A", 30, 4, 3, true},
    {"CrackedBreakableEarnsNothingAndDropsItsLoad",
     R"(* A . #
         . 2)",
     ". . . #", 110, 3, 2, false},
    {"LineBlastClearsItsRowOfEverything",
     R"(# # # # # # # # # # #
         - # C b X . 2 - . 3
        * . . . . . 4)",
     "# # # # # # # # # # #", 1270, 10, 5, true},
    {"ShotInTheBlastedRowTouchesNothingElse",
     R"(# b X B
         - * 1 1)",
     "# b X B", 40, 4, 3, true},
    {"ShotBelowALineBlastStillMatches",
     R"(- 2 2
         * 1 1)",
     "", 60, 6, 5, true},
    {"TwoLineBlastsInARowCountItOnce",
     R"(- - 2
         *)",
     "", 130, 4, 2, true},
};

class SolverRule : public Solving, public testing::WithParamInterface<Rule> {};

TEST_P(SolverRule, Holds)
{
    const Rule& rule = GetParam();
    const auto withStarAs = [&](char symbol) {
        std::string picture = rule.before;
        return picture.replace(picture.find('*'), 1, 1, symbol);
    };
    // No picture uses a 7, so drawing the star as one makes its cell easy to find. The board that
    // is played has that cell empty.
    const LevelGrid marked = gridOf(withStarAs('7'));
    const Point star = std::ranges::find(marked, 7, &BubbleDef::code)->cell;
    play(withStarAs('.'));
    placeShot(star, 1);

    EXPECT_EQ(board(), boardOf(rule.after));
    EXPECT_EQ(world().matchResult.pointsEarned, rule.points);
    EXPECT_EQ(solution().numTotal, rule.numTotal);
    EXPECT_EQ(solution().numStandardCleared, rule.numStandardCleared);
    EXPECT_EQ(solution().success, rule.success);

    // So that no bouncer adds to the score.
    game().numActiveBouncer = 0;
    // Fallen bubbles are paid for only when they arrive, so the score is complete after this and
    // not before.
    settle();
    EXPECT_EQ(game().score, rule.points);
}

INSTANTIATE_TEST_SUITE_P(Boards, SolverRule, testing::ValuesIn(RULES),
                         [](const auto& rule) { return rule.param.name; });

TEST_F(Solving, PopWaveSpreadsFromTheShotAndEachLoadFallsWithItsHold)
{
    play(R"(
        . 1 1 . . . #
         . . 2
        . . . 3
    )");
    placeShot({0, 0}, 1);
    // A group of three takes 0.2 s after a lead of 0.1 s, so the pops come at 0.1, 0.1667 and
    // 0.2333. The 2 and the 3 hang from the last one and go with it. The shot comes last in the
    // list although it pops first.
    expectDelays({0.1667, 0.2333, 0.2333, 0.2333, 0.1});
}

TEST_F(Solving, LargerGroupsTakeLongerAndSoundFuller)
{
    const std::tuple<int, double, ResourceId> cases[] = {{7, 0.2, res::BUBBLE_HIT_FEW_X_TIMES},
                                                         {8, 0.3, res::BUBBLE_HIT_MORE_5},
                                                         {14, 0.3, res::BUBBLE_HIT_MORE_5},
                                                         {15, 0.5, res::BUBBLE_HIT_MORE_8}};
    for (const auto& [size, duration, sound] : cases) {
        // The shot and five bubbles make six, and the second row supplies the rest of the group.
        play(". 1 1 1 1 1 . . . . #\n" + std::string(size - 6, '1'));
        placeShot({0, 0}, 1);
        EXPECT_EQ(solution().duration, duration);
        // The last pop comes one step before the full duration is over: for 8 bubbles, 0.1 + 7 *
        // 0.3 / 8 = 0.3625.
        EXPECT_NEAR(std::ranges::max(delays()), 0.1 + (size - 1) * duration / size, TOLERANCE);
        EXPECT_EQ(countSounds(sound), 0);
        // Just past the lead of 0.1 s, when only the first bubble is due. The sound belongs to the
        // group and is played once.
        run(0.12);
        EXPECT_EQ(countSounds(sound), 1) << size;
    }
}

TEST_F(Solving, LineBlastRunsOutwardCellByCell)
{
    play("2 . 3 - . . 4");
    placeShot({4, 0}, 1);
    // The blast starts at the - in column 3 and needs 0.1 s for each cell: 0.3 to the 2, 0.1 to
    // the 3 and to the shot, 0.3 to the 4.
    expectDelays({0.3, 0.1, 0, 0.3, 0.1});
    EXPECT_EQ(solution().duration, 0.5);
    EXPECT_EQ(world().bubbleList.back()->solveType, SolveType::Blast);
}

TEST_F(Solving, BubbleKnockedUpIntoTheTopRowDoesNotHoldOnToIt)
{
    play(R"(
        1 1 1 . #
         2
        3
    )");
    // Lifts the 2 close to the ceiling as the shot is fired. Its cell is still in the second row,
    // so it must fall with the 1s that held it, and take the 3 along.
    onMessage = [&](const Message& message) {
        if (message.type == Game::MSG_ON_BULLET_FIRE)
            bubbleAt({0, 1}).position.y = 1.9;
    };
    placeShot({3, 0}, 1);
    EXPECT_EQ(board(), boardOf(". . . . #"));
}

TEST_F(Solving, WarmedUpSolveAllocatesNothing)
{
    // Two halves alike, each with a match, a reveal, a hit, a collectible and a drop.
    // The first warms the solver up for the second.
    play(R"(
        1 1 c # # # # 1 1 c #
         1 1 . . . . . 1 1 .
        . X B . . . . . X B .
    )");
    std::vector<std::int64_t> counts;
    for (const Point& cell : {Point(8, 1), Point(1, 1)}) {
        Bo& shot = bubbleAt(cell);
        // Calls the solver directly on a bubble that is already in the grid, which leaves flight
        // and landing out of the count.
        counts.push_back(countAllocations([&] { world().solver->solve(shot); }));
        EXPECT_EQ(solution().numTotal, 8);
    }
    // A count above zero here also proves that the counter notices the solver's allocations,
    // without which the zero below would mean little.
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], 0);
}

TEST_F(Solving, TheBakerForeseesWhatEveryShotAtABoardAtRestDoes)
{
    // This board mixes many kinds of bubble side by side, and the table's pictures are added with
    // their star emptied.
    std::vector<std::string> boards{R"(
        1 2 a 3 - 1 b 2 # 3 1
         1 B 2 c 1 X 3 A 2
        . 3 1 a 2 - 1 C b 3
         . 2 2 . Y 3 . 1
        . . 1 . . c 2
    )"};
    for (const Rule& rule : RULES)
        std::ranges::replace(boards.emplace_back(rule.before), '*', '.');

    for (const std::string& picture : boards) {
        const LevelGrid grid = gridOf(picture);
        for (const Point& cell : reachableCells(grid)) {
            for (int color = BubbleCode::COLOR1; color <= BubbleCode::COLOR3; ++color) {
                // The shot changes the board, so the picture is set up afresh for each color and
                // cell.
                play(picture);
                const bool popsGroup = placeShot(cell, color).hasBits(Bo::FLAG_SOLVE_MATCHED);
                const ShotForecast forecast = forecastShot(grid, cell, color);

                // What the objectives count: a cracked breakable is not among it, but a shot that is
                // gone is.
                std::array<int, BubbleCode::MAX> taken{};
                // Adds the comparison's result, 1 or 0, so a removed BREAKABLE leaves the tally as
                // it is.
                for (const BubbleDef& def : forecast.removed)
                    taken.at(def.code) += def.code != BubbleCode::BREAKABLE;
                taken.at(color) += BubbleCode::isEmpty(forecast.after[cell].code);

                const std::string shot = "colour " + std::to_string(color) + " at row " +
                                         std::to_string(cell.y) + ", column " + std::to_string(cell.x) +
                                         " of:" + boardOf(grid);
                EXPECT_EQ(boardOf(forecast.after), board()) << shot;
                EXPECT_EQ(taken, world().matchResult.totalCollectedByType) << shot;
                EXPECT_EQ(forecast.popsGroup, popsGroup) << shot;
            }
        }
    }
}

} // namespace
} // namespace plinkaroo
