/*
 * Takes a bubble from its cell to its end. settle() ties it to the cell with a spring, solve()
 * schedules how it leaves, and onTick() counts the delay down and calls leave(), which frees the
 * spring and starts the chosen exit. Popped, blasted and collected bubbles book their points
 * there; a dropped one gets gravity and a bounce component, and books through giveDropPoints().
 */
#include "game/objects/Bo.h"

#include "game/Game.h"
#include "game/Presentation.h"
#include "game/objects/BoBounceComponent.h"
#include "game/objects/Motion.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr size_t NUM_NEIGHBORS = 6;

// Stays true once the countdown is spent, so callers clear their flag when it fires. A delay of
// 0.05 with ticks of 0.02 fires on the third.
bool countsDown(double& countdown, double dt)
{
    countdown -= dt;
    return countdown <= 0;
}

} // namespace

Bo::Bo(int bubbleCode) : code(bubbleCode)
{
    radius = C::BUBBLE_RADIUS;
    add<GoMovementComponent>();
}

void Bo::init()
{
    if (!mRenderer)
        mRenderer = &game->presentation.addRenderer(*this);
}

void Bo::set6Neighbors()
{
    clearBits(FLAG_6_NEIGHBORS);
    if (gn && gn->arcs().size() == NUM_NEIGHBORS)
        setBits(FLAG_6_NEIGHBORS);
}

void Bo::settle()
{
    clearBits(FLAG_AIRBORNE);
    velocity = {};
    invMass = 1;
    stiffness = game->config.snap.stiffness;
    damping = game->config.snap.damping;
    add<GoSpringComponent>();
}

void Bo::solve(SolveType type, int solvePoints)
{
    // The delay is not set here: solveDelay has to hold its value before the next tick.
    solveType = type;
    points = solvePoints;
    setBits(FLAG_SOLVE_SCHEDULED);
    clearBits(FLAG_SHINE_SCHEDULED);
}

void Bo::shine(double delay)
{
    setBits(FLAG_SHINE_SCHEDULED);
    mShineDelay = delay;
}

void Bo::crumble()
{
    game->presentation.playDebris(*this);
}

void Bo::onTick(double dt)
{
    // Leaving goes first: it clears the shine flag, so a bubble on its way out starts no shine in
    // the same tick.
    if (hasBits(FLAG_SOLVE_SCHEDULED) && countsDown(solveDelay, dt))
        leave();

    if (hasBits(FLAG_SHINE_SCHEDULED) && countsDown(mShineDelay, dt)) {
        clearBits(FLAG_SHINE_SCHEDULED);
        mRenderer->playShineAnimation();
    }
}

void Bo::leave()
{
    clearBits(FLAG_SOLVE_SCHEDULED | FLAG_SHINE_SCHEDULED);
    mRenderer->stopShineAnimation();
    // Left in place, the spring would pull a falling bubble back to its cell.
    findChild<GoSpringComponent>()->free();

    switch (solveType) {
    case SolveType::Pop: pop(); break;
    case SolveType::Drop: drop(); break;
    case SolveType::Collect: collect(); break;
    case SolveType::Blast: blast(); break;
    case SolveType::None: break;
    }

    // A falling bubble scores at the floor.
    if (solveType != SolveType::Drop)
        bookPoints();
    game->clearBubble(code);
}

void Bo::pop()
{
    pointsKind = PointsKind::Pop;
    game->presentation.addPopEffect(*this);
}

void Bo::blast()
{
    pointsKind = PointsKind::Pop;
    game->presentation.addBlastEffect(*this);
}

void Bo::collect()
{
    pointsKind = PointsKind::Collect;
    velocity = {};
    force = {};
    switchToViewportFrame();
    mRenderer->moveSpriteToFront();
    game->presentation.addCollectEffect(*this);
    game->playSfx(res::FREE_TARGET);
}

void Bo::drop()
{
    launch(game->config.drop);
}

void Bo::launch(Vec2 impulseMin, Vec2 impulseMax)
{
    pointsKind = PointsKind::Drop;
    switchToViewportFrame();

    // These draws advance the attempt's generator, so their number and order affect what it yields
    // later.
    Random& random = game->random;
    velocity.x = random.real(impulseMin.x, impulseMax.x);
    if (random.real() > 0.5)
        velocity.x = -velocity.x;
    velocity.y = random.real(impulseMin.y, impulseMax.y);
    force = {};

    // The caller's ranges set only the speed; the fall itself follows config.drop.
    const Config::Drop& fall = game->config.drop;
    invMass = 1;
    radius = fall.radius;
    gravity = fall.gravity;
    damping = fall.damping;
    elasticity = fall.elasticity;
    add<GoGravityComponent>();
    add<BoBounceComponent>();
}

void Bo::bookPoints()
{
    game->givePoints(points);
    world->createRisingPoints(*this);
}

} // namespace plinkaroo
