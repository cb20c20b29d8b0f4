/*
 * Checks what StageInfo's static functions give for levels, stages, path nodes and titles, and how
 * a Bezier is flattened into points. The stage tests share a fixture that starts a Runtime on the
 * embedded pack. The Bezier tests need no Runtime and so do without it.
 */
#include "board/StageInfo.h"

#include "engine/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;

class Stages : public testing::Test {
protected:
    HeadlessPlatform mPlatform;
    // Declared after the platform it is given, so it is built later and destroyed first.
    Runtime mRuntime{mPlatform, embeddedPack()};
};

TEST_F(Stages, ALevelsStageChoosesItsLookLayoutAndArt)
{
    // The border between two stages: level 20 is still in stage 1, and 21 opens stage 2.
    EXPECT_EQ(StageInfo::levelToStage(20), 1);
    EXPECT_EQ(StageInfo::levelToStage(21), 2);
    EXPECT_EQ(StageInfo::getStageKind(50), 9);
    EXPECT_EQ(StageInfo::getStageVariation(50), 1);
    EXPECT_THAT(StageInfo::getAssetIds(1), ElementsAre(268, 234, 174, 65, 188, 206, 273, 220, 276));
    EXPECT_THAT(StageInfo::getAssetIds(1000), ElementsAre(274, 133, 174, 212, 188, 62, 273, 210, 103));
}

TEST_F(Stages, EveryStageHasAnUnbrokenPathColorsAndDecorations)
{
    for (int stage = 1; stage <= StageInfo::NUM_STAGES; ++stage) {
        const int variation = StageInfo::getStageVariation(stage);
        // Starts at 1 because a node is compared with the curve before it: curve 0 has to end
        // exactly where node 1 stands, or the path would show a gap.
        for (int node = 1; node < StageInfo::NUM_LEVELS_PER_STAGE; ++node) {
            const Vec2 waypoint = StageInfo::getWaypointCoordinates(node, variation);
            EXPECT_EQ(StageInfo::getBezier(node - 1, variation).p3, waypoint);
            EXPECT_LT(glm::distance(StageInfo::getLevelNumberCoordinates(node, variation), waypoint), 200);
        }
        EXPECT_NE(StageInfo::getPathColors(stage).ahead, StageInfo::getPathColors(stage).behind);
        EXPECT_FALSE(StageInfo::getCandyCoordinates(stage).empty()) << stage;
    }
}

TEST_F(Stages, ALanguageWithoutTitlesGetsTheEnglishOnes)
{
    const auto english = StageInfo::getStageName(1);
    ASSERT_TRUE(english);
    localisation().selectLanguage("de");
    // German has a title of its own, whereas "xx" has none and falls back.
    EXPECT_NE(StageInfo::getStageName(1), english);
    localisation().selectLanguage("xx");
    EXPECT_EQ(StageInfo::getStageName(1), english);
    // The fallback has its limit: a stage without an English title either gives an empty result.
    EXPECT_FALSE(StageInfo::getStageName(51));
}

std::vector<Vec2> flattened(const Bezier& curve)
{
    std::vector<Vec2> points;
    curve.sample(points, 1);
    return points;
}

TEST(Bezier, AFlatCurveGivesItsControlPointsWithoutRepeats)
{
    // The doubled start yields one point, and four equal control points shrink to a single one.
    EXPECT_THAT(flattened({{0, 0}, {0, 0}, {5, 0}, {9, 0}}), ElementsAre(Vec2(0, 0), Vec2(5, 0), Vec2(9, 0)));
    EXPECT_THAT(flattened({{3, 3}, {3, 3}, {3, 3}, {3, 3}}), ElementsAre(Vec2(3, 3)));
}

TEST(Bezier, ABendIsFollowedInOrderToWithinAPixel)
{
    // Very nearly a quarter of a circle.
    const std::vector<Vec2> points = flattened({{200, 0}, {200, 110.5}, {110.5, 200}, {0, 200}});
    EXPECT_EQ(points.back(), Vec2(0, 200));
    // The curve runs from (200, 0) to (0, 200), so a point out of order would break the order of
    // the angles.
    EXPECT_TRUE(std::ranges::is_sorted(points, {}, angleOf));
    for (const Vec2& point : points)
        EXPECT_NEAR(glm::length(point), 200, 1);
}

} // namespace
} // namespace plinkaroo
