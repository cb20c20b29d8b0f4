/*
 * Holds the shipped levels to the rules of their design: where tutorials and hand-drawn levels
 * appear, how objectives and colors vary, and how hard each stage ends. Nothing is played here;
 * the tests read the levels' data and the win rate computed from it. Level numbers start at 1 and
 * StageInfo maps them to stages, so a change to the stage layout moves the expectations as well.
 */
#include "bake/levels/LevelRules.h"
#include "board/StageInfo.h"
#include "levels/ShippedLevels.h"
#include "workshop/tuning/Curve.h"

#include <gmock/gmock.h>

#include <set>

namespace plinkaroo {
namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

LevelObjective objectiveOf(int level)
{
    // Levels are numbered from 1 and stored from 0; at() throws for a number outside the list.
    return shippedLevels().at(level - 1).meta.objective.levelObjective;
}

size_t numColorsOf(int level)
{
    const auto& colors = shippedLevels().at(level - 1).meta.layout.colors;
    // The layout may name a color more than once, and the set counts it once.
    return std::set(colors.begin(), colors.end()).size();
}

TEST(LevelDesign, EachOfTheThirteenTutorialsComesOnceWithinTheFirstHundredLevels)
{
    // Keeps duplicates, so that 13 entries here and 13 in the set below together mean that no
    // tutorial comes twice.
    std::multiset<std::string> tutorials;
    for (const LevelSource& level : shippedLevels()) {
        if (!level.meta.tutorial.empty()) {
            EXPECT_LE(level.meta.id, 100);
            tutorials.insert(level.meta.tutorial);
        }
    }
    EXPECT_EQ(tutorials.size(), 13);
    EXPECT_EQ(std::set(tutorials.begin(), tutorials.end()).size(), 13);
    EXPECT_EQ(shippedLevels().front().meta.tutorial, "play_how_to_pop");
}

TEST(LevelDesign, TheFirstStageTheTutorialsAndEveryStagesLastLevelAreDrawnByHand)
{
    // Asserted first, because the loop would pass without a word over levels that are not there.
    ASSERT_EQ(shippedLevels().size(), StageInfo::NUM_LEVELS);
    for (const LevelSource& level : shippedLevels()) {
        const int id = level.meta.id;
        // Compares two truths, so it fails both for a missing drawing and for a drawing on a level
        // that should have none.
        EXPECT_EQ(!level.drawing.empty(),
                  StageInfo::levelToStage(id) == 1 || !level.meta.tutorial.empty() || StageInfo::isFinale(id))
            << id;
    }
}

TEST(LevelDesign, LaterStagesMixAllObjectivesWithNeverFourOfAKindInARow)
{
    std::map<int, std::set<LevelObjective>> byStage;
    int run = 0;
    for (int level = StageInfo::firstLevelOf(2); level <= StageInfo::NUM_LEVELS; ++level) {
        byStage[StageInfo::levelToStage(level)].insert(objectiveOf(level));
        // The first level looked at is compared with the last one of stage 1, but as run starts at
        // 0 it becomes 1 either way, and a streak in stage 1 does not count.
        run = objectiveOf(level) == objectiveOf(level - 1) ? run + 1 : 1;
        EXPECT_LE(run, 3) << level;
    }
    EXPECT_THAT(byStage, testing::Each(testing::Pair(testing::_, testing::SizeIs(4))));
}

TEST(LevelDesign, ColorsGrowFromThreeToSixOrSeven)
{
    EXPECT_EQ(numColorsOf(1), 3);
    for (int level = StageInfo::firstLevelOf(StageInfo::NUM_STAGES); level <= StageInfo::NUM_LEVELS; ++level)
        EXPECT_THAT(numColorsOf(level), AllOf(Ge(6), Le(7))) << level;
}

// The objective overlay and the HUD name the first target only, so that must be the whole goal.
TEST(LevelDesign, EveryLevelThatFreesTargetsAsksForOneKind)
{
    for (const LevelSource& level : shippedLevels()) {
        const Objective& objective = level.meta.objective;
        if (objective.levelObjective == LevelObjective::FreeTargets) {
            EXPECT_EQ(std::ranges::count_if(objective.targets, &Target::isInUse), 1) << level.meta.id;
        }
    }
}

TEST(LevelDesign, EachStageEndsOnItsHardestLevelWithRoomToSpareForChance)
{
    // The gap in win rate between a finale and the hardest other level of its stage: if that one
    // is at 0.40, the finale may be at most 0.34.
    constexpr double ROOM = 0.06;
    std::map<int, double> finales;
    std::map<int, double> hardestOthers;
    for (const LevelSource& level : shippedLevels()) {
        const int stage = StageInfo::levelToStage(level.meta.id);
        const double rate = designedWinRate(level.meta);
        if (StageInfo::isFinale(level.meta.id)) {
            finales[stage] = rate;
        } else {
            // Starts at 1, the highest possible rate, so the first level of the stage replaces it.
            // The lowest rate is the hardest level.
            double& hardest = hardestOthers.try_emplace(stage, 1).first->second;
            hardest = std::min(hardest, rate);
        }
    }
    // Without this, a stage that lacks a finale would be skipped by the loop instead of failing.
    ASSERT_EQ(finales.size(), StageInfo::NUM_STAGES);
    for (const auto& [stage, rate] : finales)
        EXPECT_LE(rate, hardestOthers.at(stage) - ROOM) << stage;
}

} // namespace
} // namespace plinkaroo
