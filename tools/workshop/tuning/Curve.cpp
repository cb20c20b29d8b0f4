#include "workshop/tuning/Curve.h"

#include "board/StageInfo.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr double FIRST_STAGE_RATE = 0.85;
constexpr double LAST_STAGE_RATE = 0.35;
/// Above 1, the rate falls fastest in the early stages, where a player learns fastest.
constexpr double BEND = 1.5;
constexpr double TUTORIAL_RATE = 0.92;
constexpr double EASIEST_RATE = 0.96;

/// Each level's distance from its stage's rate: four teeth, from a breather down to a hard level. The
/// last tooth ends on the stage's picture, at least 7 points below any other level of its stage.
constexpr std::array<double, StageInfo::NUM_LEVELS_PER_STAGE> SAWTOOTH{
    +0.16, +0.01, -0.05, -0.10, +0.18, +0.06, +0.01, -0.03, -0.07, -0.11,
    +0.17, +0.03, -0.03, -0.07, -0.11, +0.18, +0.02, -0.04, -0.08, -0.18};

} // namespace

bool endsTooth(int level)
{
    const size_t node = StageInfo::levelToNode(level);
    return node + 1 < SAWTOOTH.size() && SAWTOOTH.at(node + 1) > SAWTOOTH.at(node);
}

double designedWinRate(const LevelMeta& level)
{
    if (level.id <= NUM_OPENING_LEVELS)
        return 1;
    if (!level.tutorial.empty())
        return TUTORIAL_RATE;

    const double stagesLeft = StageInfo::NUM_STAGES - StageInfo::levelToStage(level.id);
    const double stageRate = std::lerp(LAST_STAGE_RATE, FIRST_STAGE_RATE,
                                       std::pow(stagesLeft / (StageInfo::NUM_STAGES - 1), BEND));
    return std::min(EASIEST_RATE, stageRate + SAWTOOTH.at(StageInfo::levelToNode(level.id)));
}

} // namespace plinkaroo
