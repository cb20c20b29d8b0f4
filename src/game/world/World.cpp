/*
 * Builds the play field of an attempt and tears it down. init publishes the world and sets up the
 * camera; setGrid then places the bubbles, aims the cannon from the box round them and adds the
 * solver, shooting parts and visual layers in a fixed order. After that, each tick refreshes which
 * grid bubbles are shown.
 */
#include "game/world/World.h"

#include "app/Plinkaroo.h"
#include "game/Game.h"
#include "game/Presentation.h"
#include "game/cannon/CannonObject.h"
#include "game/cannon/ReachableColors.h"
#include "game/level/KeyStroke.h"
#include "game/objects/Bouncer.h"
#include "game/shot/GridRaycast.h"
#include "game/solver/Solver.h"

#include <algorithm>

namespace plinkaroo {
namespace {

double computeHeight(int numRows)
{
    // The first row counts with its full diameter and each further row adds one row offset, so
    // three rows give a diameter plus two offsets.
    return C::BUBBLE_DIAMETER + (numRows - 1) * C::BUBBLE_OFFSET_Y;
}

} // namespace

World::World(const Box& gameArea) : viewport(gameArea)
{
    becomeLive(ENTITY_TYPE);
}

void World::init()
{
    game->world = this;
    world = this;
    setViewportAndFocalPoint();
}

void World::setGrid(const LevelGrid& levelGrid)
{
    bubbleContainer = &add<GameEntity>();
    placeBubbles(levelGrid);
    bounds = {0, 0, C::BUBBLE_DIAMETER * levelGrid.width(), computeHeight(levelGrid.height())};
    // Needs the placed bubbles, and must precede the cannon's start position, which is derived
    // from proxy.maxY.
    updateProxy();
    // Touching the lowest bubble; the gap keeper takes it from there.
    cannonRay = {.p = {bounds.center().x, std::max(proxy.maxY, 0.0) + C::BUBBLE_RADIUS}, .d = {0, -1}};

    solver = &add<Solver>();
    planeCollision = &add<PlaneCollision>();
    raycast = &add<GridRaycast>();
    game->presentation.addBackdrop(*this);
    addCannon();
    placeBouncer();
    game->presentation.addForeground(*this);
    add<KeyStroke>();
    game->presentation.addHud(*this);
}

void World::placeBubbles(const LevelGrid& levelGrid)
{
    grid = Array2D<Bo*>(levelGrid.width(), levelGrid.height());
    bubbleList.reserve(static_cast<size_t>(grid.width()) * grid.height());

    for (const BubbleDef& def : levelGrid) {
        if (BubbleCode::isEmpty(def.code))
            continue;
        Bo& bubble = bubbleContainer->add<Bo>(def.code);
        bubble.visible = false;
        bubble.position = getCellCenter(def.cell);
        registerBubble(bubble, def.cell);
    }
    // Waits until all bubbles are registered, as an early one would miss the neighbours placed
    // after it.
    recount6Neighbors();
}

void World::addCannon()
{
    // Up to NUM_ATTEMPTS mColorScan stays null, which turns findReachableColors into a no-op.
    if (game->numAttempts > ReachableColors::NUM_ATTEMPTS)
        mColorScan = &add<ReachableColors>();
    findReachableColors();
    cannon = &add<CannonObject>();
}

void World::findReachableColors()
{
    if (mColorScan)
        mColorScan->scan();
}

void World::placeBouncer()
{
    for (int order = 0; order < Config::Bouncer::count; ++order)
        bouncer[order] = &add<Bouncer>(order, game->config.bouncer.items[order]);
}

void World::onTick(double /*dt*/)
{
    cullGridBubbles();
}

void World::free()
{
    try {
        GameEntity::free();
    } catch (...) {
        Plinkaroo::reportError(std::current_exception());
        throw;
    }
}

void World::onFree()
{
    // Pooled points have been removed from the world, so the pool is what owns them and has to
    // release them itself.
    mRisingPointsPool.clear();
    GameEntity::onFree();
}

} // namespace plinkaroo
