/*
 * Plays the shipped levels with bots and fails where one is not won as it should be. A Table plays
 * a level with a seed and a skill and returns the attempt: the careful bot must earn three stars
 * with the seed stored in the level's source, the clumsy one must win level 1 in few shots.
 */
#include "board/StageInfo.h"
#include "game/Game.h"
#include "levels/ShippedLevels.h"
#include "workshop/bot/Table.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// One test for each stage, so that CTest spreads them over the cores.
class EveryLevelOfStage : public testing::TestWithParam<int> {};

TEST_P(EveryLevelOfStage, IsWonWithThreeStarsByTheCarefulBot)
{
    Table table;
    for (int level = StageInfo::firstLevelOf(GetParam()); StageInfo::levelToStage(level) == GetParam();
         ++level) {
        // Level 1 is at index 0, and at throws for a level without a source.
        const Attempt attempt = table.play(level, shippedLevels().at(level - 1).winningSeed, CAREFUL);
        EXPECT_TRUE(attempt.won && attempt.stars == 3)
            << "Level " << level << (attempt.won ? " was won" : " was lost") << " with " << attempt.score
            << " points. If the game is meant to play differently now, see docs/levels.md.";
    }
}

// Range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelOfStage, testing::Range(1, StageInfo::NUM_STAGES + 1),
                         testing::PrintToStringParamName());

TEST(FirstLevel, IsWonInAFewShotsByAClumsyPlayerWhoNeverSwaps)
{
    constexpr Skill CLUMSY{.aimError = 4, .misjudgement = 1, .considersBankShots = 0, .considersSwap = 0};
    constexpr int NUM_ATTEMPTS = 20;

    Table table;
    int shots = 0;
    for (int seed = 1; seed <= NUM_ATTEMPTS; ++seed) {
        const Attempt attempt = table.play(1, seed, CLUMSY, Table::Until::Decided);
        EXPECT_TRUE(attempt.won) << seed;
        shots += attempt.movesUsed;
    }
    // The limit of 160 holds for the sum, so a single attempt may take more than 8 shots.
    EXPECT_LE(shots, 8 * NUM_ATTEMPTS);
}

} // namespace
} // namespace plinkaroo
