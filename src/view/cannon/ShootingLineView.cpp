/*
 * Draws a dotted aiming line along the path that the world's raycast predicts for the cannon's
 * ray. Each tick moves the phase on and fills the first numPoints entries of coordinates; each
 * draw puts sprites on those entries, and adds sprites when there are too few. Drawing computes no
 * path of its own, so it shows what the last tick left. On mobile, a press starts the ticking and
 * a release stops it.
 */
#include "view/cannon/ShootingLineView.h"

#include "engine/input/InputService.h"
#include "game/Game.h"
#include "game/cannon/CannonObject.h"
#include "game/shot/GridRaycast.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

/// Of a bubble.
constexpr double DOT_SCALE = 0.3;
constexpr double ALPHA_WHILE_WAITING = 0.5;
constexpr int MAX_REFLECTIONS = 1;
/// A stretch after the wall that is shorter than this earns no dot; and each is counted that much longer.
constexpr double SLIVER = 0.1;
/// More are made when a draw needs them.
constexpr size_t NUM_DOTS_AT_START = 10;

} // namespace

void ShootingLineView::init()
{
    game->getLayerAt(Game::LAYER_BACKGROUND).append(mGroup);
    mGroup.visible = false;
    mSprites.reserve(MAX_DOTS);
    // Comes before the first dots are made, because addDot picks its frame by mCurrentColor.
    followCannonColor();
    while (mSprites.size() < NUM_DOTS_AT_START)
        addDot();

    if (game->isMobile)
        live<InputService>().subscribe(*this, {InputService::MSG_ON_PRESS, InputService::MSG_ON_RELEASE});
}

void ShootingLineView::onMessage(Message& message)
{
    if (message.type != InputService::MSG_ON_PRESS && message.type != InputService::MSG_ON_RELEASE)
        return;
    // After a press too: the dots of the last aim must not show before a tick has placed the new ones.
    numPoints = 0;
    tickEnabled = message.type == InputService::MSG_ON_PRESS;
}

bool ShootingLineView::canAim() const
{
    return game->started && game->gamePhase != GamePhase::Paused && !game->levelPass && !game->levelFail &&
           game->numMovesLeft > 0;
}

void ShootingLineView::onTick(double dt)
{
    const Config::ShootingLine& tuning = game->config.shootingLine;
    mPhase += tuning.dotSpeed * dt;
    // Taking off one gap, not resetting to 0, keeps the march even: with a gap of 1, a phase of
    // 1.02 becomes 0.02, and the second dot takes the place of the first.
    if (mPhase > tuning.dotGap)
        mPhase -= tuning.dotGap;

    // Cleared ahead of the early return, so that no dots of an earlier aim remain when aiming is
    // not possible.
    numPoints = 0;
    if (!canAim())
        return;

    GridRaycast& raycast = *world->raycast;
    raycast.bounceOffTopPlane = false;
    raycast.reportGrace = false;
    raycast.predictTargetCell(world->cannonRay, MAX_REFLECTIONS);
    if (raycast.result.flightPath.size() > 1)
        placeDots(raycast.result.flightPath);
}

// Needs at least two points. With an approach of 10, a rebound cut to 3, a gap of 1 and a phase of
// 0.5, there are 13 candidates: ten dots at 0.5 to 9.5, then three past the wall.
void ShootingLineView::placeDots(std::span<const Vec2> path)
{
    const Config::ShootingLine& tuning = game->config.shootingLine;
    const Vec2 approach = path[1] - path[0];
    const Vec2 rebound = path.back() - path[1];
    const double approachLength = glm::length(approach);
    const double reboundLength = std::min<double>(glm::length(rebound), tuning.reflection);
    const double length = approachLength + (reboundLength < SLIVER ? 0 : reboundLength);
    // The cap keeps the writes below within coordinates.
    const auto numCandidates = std::min(static_cast<size_t>(std::ceil(length / tuning.dotGap)), MAX_DOTS);

    for (double along = mPhase; numPoints < numCandidates; along += tuning.dotGap) {
        // SLIVER also keeps the divisor above 0 when there is no rebound. In the example, the dot
        // at 10.5 has a share of 0.5 / 3.1, and lands about 0.48 past the wall.
        const double shareOfRebound = (along - approachLength) / (reboundLength + SLIVER);
        if (along <= approachLength)
            coordinates[numPoints++] = path[0] + normalizeOrZero(approach) * along;
        else if (path.size() > 2 && shareOfRebound <= 1)
            coordinates[numPoints++] = path[1] + normalizeOrZero(rebound) * reboundLength * shareOfRebound;
        else
            break;
    }
}

void ShootingLineView::onDraw()
{
    mGroup.visible = numPoints > 0 && canAim() && !world->pickCannon();
    if (!mGroup.visible)
        return;

    const bool canShoot = game->inputEnabled && game->gamePhase == GamePhase::Playing;
    mGroup.alpha = canShoot ? 1 : ALPHA_WHILE_WAITING;
    followCannonColor();

    while (mSprites.size() < numPoints)
        addDot();
    // Runs over the spare sprites too, to hide them. There are never more than MAX_DOTS sprites,
    // so i stays within coordinates.
    for (size_t i = 0; i < mSprites.size(); ++i) {
        Sprite& dot = *mSprites[i];
        dot.visible = i < numPoints;
        dot.position = world->toScreen(coordinates[i], true);
        dot.setScale(artScale(*world) * DOT_SCALE);
    }
}

void ShootingLineView::addDot()
{
    mSprites.push_back(makeCenteredSprite(&mGroup, res::SPRITES, dotFrame()));
}

void ShootingLineView::followCannonColor()
{
    // With no bubble loaded, the dots keep their last color.
    const Bo* loaded = world->cannon->currentBubble;
    if (!loaded || loaded->code == mCurrentColor)
        return;
    mCurrentColor = loaded->code;
    for (const SpritePtr& dot : mSprites)
        dot->setFrame(dotFrame());
}

std::string_view ShootingLineView::dotFrame() const
{
    return SpriteSheet::pick(SpriteSheet::sequence_bubble_colorxxx, mCurrentColor);
}

} // namespace plinkaroo
