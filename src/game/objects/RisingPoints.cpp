/*
 * Takes a bubble's points and place, then lifts them by a fixed step per tick.
 */
#include "game/objects/RisingPoints.h"

namespace plinkaroo {
namespace {

constexpr double START_ABOVE_BUBBLE = 1.2;
constexpr double RISE_PER_TICK = 0.01;

} // namespace

void RisingPoints::setBubble(const Bo& bubble)
{
    points = bubble.points;
    kind = bubble.pointsKind;
    // The copied position is in this frame, so the flag must be right before init() switches it.
    relativeToCannon = bubble.relativeToCannon;
    position = bubble.position - Vec2(0, START_ABOVE_BUBBLE);
}

void RisingPoints::init()
{
    switchToViewportFrame();
}

void RisingPoints::onTick(double /*dt*/)
{
    position.y -= RISE_PER_TICK;
}

} // namespace plinkaroo
