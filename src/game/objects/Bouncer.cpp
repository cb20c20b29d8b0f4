/*
 * Raises and lowers a target on a stick and pays for hits on it. on(), off() and hit() set the
 * state and leave the motion to BouncerAnimationComponent; align() derives the rest position and
 * the stick's foot from the view, and runs again on a resize and on each rise.
 */
#include "game/objects/Bouncer.h"

#include "engine/Runtime.h"
#include "game/Game.h"
#include "game/Presentation.h"
#include "game/objects/BouncerAnimationComponent.h"
#include "game/world/World.h"
#include "generated/Resources.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr double MAX_TILT = 5;
/// Hits that follow each other faster than this would bury the field in rising points.
constexpr double MIN_TIME_BETWEEN_POINTS = 0.1;

constexpr std::array APPEAR_SOUNDS{res::BOUNCER_APPEAR1, res::BOUNCER_APPEAR2, res::BOUNCER_APPEAR3,
                                   res::BOUNCER_APPEAR4};

} // namespace

Bouncer::Bouncer(int place, const Config::Bouncer::Item& item)
    : order(place), x(item.x), y(item.y), points(item.points)
{
    relativeToCannon = false;
    visible = false;
    invMass = 0;
    add<BouncerAnimationComponent>();
}

void Bouncer::init()
{
    radius = game->config.bouncer.radius;
    align();
    game->presentation.addRenderer(*this);
}

void Bouncer::onMessage(Message& message)
{
    if (message.type == World::MSG_ON_RESIZE)
        align();
}

void Bouncer::align()
{
    const double bottom = world->viewHeight();
    target = {x * world->bounds.width(), y * bottom};
    // Shifts the foot so that the stick leans by tilt: at 5 degrees and 100 above the bottom, it
    // stands about 8.7 to the left.
    anchor = {target.x - std::tan(glm::radians(tilt)) * (bottom - target.y), bottom};
    position = target;
}

void Bouncer::on()
{
    if (std::exchange(mActive, true))
        return;
    tilt = unseeded().real(-MAX_TILT, MAX_TILT);
    align();
    game->playSfx(APPEAR_SOUNDS.at(order));
    state = State::Appearing;
}

void Bouncer::off()
{
    if (std::exchange(mActive, false))
        state = State::Disappearing;
}

void Bouncer::hit(double speed, Bo& bubble)
{
    energy = speed;
    game->givePoints(points);
    // The bubble's later floor bounce then books this value instead of its drop points.
    bubble.points = points;

    const double now = timeBase().elapsed();
    // Every hit renews the time, shown or not: of hits at 1, 1.08 and 1.16 only the first can show
    // points, though all three are paid.
    if (now - std::exchange(mTimeSinceLastBounce, now) > MIN_TIME_BETWEEN_POINTS) {
        const PointsKind ownKind = std::exchange(bubble.pointsKind, PointsKind::Bouncer);
        world->createRisingPoints(bubble);
        bubble.pointsKind = ownKind;
    }

    hitFlag = true;
    // A hit while rising or already bouncing pays but starts no new knock.
    if (state == State::Idle)
        state = State::Bouncing;
}

} // namespace plinkaroo
