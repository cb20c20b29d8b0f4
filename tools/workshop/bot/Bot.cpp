#include "workshop/bot/Bot.h"

#include "engine/platform/HeadlessPlatform.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "view/hud/Hud.h"

#include <utility>

namespace plinkaroo {
namespace {

/// A press and its release may each take a tick to reach the game.
constexpr int FRAMES_PER_TAP = 3;
/// From the cannon, in world units: off its touch circle, and inside the field at any angle.
constexpr double TAP_DISTANCE = 10;

} // namespace

Sight lookAt(const Game& game)
{
    const World& world = *game.world;
    const Hud* hud = findLive<Hud>();
    const Box seen = hud ? hud->uncoveredGameArea() : world.viewport;
    Sight sight{.board = Board(world.toWorldY(seen.minY, true), world.isTopLineVisible()),
                .cannon = world.cannonRay.p,
                .color = game.currentBulletType,
                .nextColor = game.numMovesLeft > 1 ? game.nextBulletType : BubbleCode::INVALID,
                .objective = game.levelObjective};
    if (game.levelObjective == LevelObjective::PopBubbles)
        sight.wantedColor = game.levelData.meta.objective.targets.front().type;

    // A bubble shows when some of it is drawn where the HUD does not cover the game area.
    BubbleList visible;
    world.getVisibleBubbles(visible);
    for (const Bo* bubble : visible) {
        const double top = world.toScreenY(bubble->position.y - bubble->radius, bubble->relativeToCannon);
        const double bottom = world.toScreenY(bubble->position.y + bubble->radius, bubble->relativeToCannon);
        if (bottom > seen.minY && top < seen.maxY)
            sight.board.add(bubble->cell, bubble->code);
    }
    return sight;
}

std::optional<Vec2> Bot::nextTap(const Game& game)
{
    if (mFramesToWait > 0) {
        --mFramesToWait;
        return std::nullopt;
    }
    if (!isReady(game))
        return std::nullopt;

    mFramesToWait = FRAMES_PER_TAP;
    const World& world = *game.world;
    if (!mPlannedDirection) {
        const Plan plan = planShot(lookAt(game), mSkill, mRandom);
        mPlannedDirection = plan.direction;
        if (plan.swaps)
            return world.focalPoint;
    }
    return world.focalPoint + *std::exchange(mPlannedDirection, std::nullopt) * TAP_DISTANCE * world.zoom;
}

void Bot::act(const Game& game, HeadlessPlatform& device)
{
    if (const auto pixel = nextTap(game)) {
        device.move(*pixel);
        device.press(*pixel);
        device.release(*pixel);
    }
}

// By waiting for the field to come to rest, a patient bot makes its game independent of how long the
// effects take. Anybody waits to see whether the falling bubbles bring the score that is needed.
bool Bot::isReady(const Game& game) const
{
    if (game.gamePhase != GamePhase::Playing || !game.inputEnabled || game.isCannonAnimRunning ||
        game.numMovesLeft == 0)
        return false;
    const bool hasSettled = game.world->countBubblesToSolve() == 0;
    if (mSkill.isPatient)
        return hasSettled && game.isGapIdle;
    return hasSettled || game.levelObjective != LevelObjective::ReachScore;
}

} // namespace plinkaroo
