/*
 * Turns each request of the game into an entity or component added to the world, a bubble, a
 * bouncer or the rising points. Nothing is remembered between calls: what has to be found again is
 * looked up with findChild() or findLive(). The order of the add calls matters, since a view that
 * joins a layer later can cover those before it.
 */
#include "view/Views.h"

#include "app/Plinkaroo.h"
#include "game/objects/Bouncer.h"
#include "view/bubbles/BoRenderComponent.h"
#include "view/bubbles/BouncerRenderComponent.h"
#include "view/cannon/CannonView.h"
#include "view/cannon/ShootingLineView.h"
#include "view/characters/PrincessViewExtra.h"
#include "view/characters/PuppyView.h"
#include "view/effects/BoBlastAnimationComponent.h"
#include "view/effects/BoCollectAnimationComponent.h"
#include "view/effects/BoCookieAnimationComponent.h"
#include "view/effects/BoPopAnimationComponent.h"
#include "view/hud/Hud.h"
#include "view/messages/MessageView.h"
#include "view/messages/RisingPointsRenderComponent.h"
#include "view/scenery/BgView.h"
#include "view/scenery/BorderView.h"
#include "view/scenery/GroundView.h"

namespace plinkaroo {
namespace {

/// Up to this share of the field's width, the princess would hide a bouncer altogether.
constexpr double HIDDEN_BY_PRINCESS = 0.25;

// Runs after the ground is added, because moveToFront() passes only what the layer holds at that
// moment. Each bouncer must have its render component by then, as the result of findChild() is
// used unchecked.
void addPrincess(World& world)
{
    if (Plinkaroo::extra)
        world.add<PrincessViewExtra>();
    else
        world.add<PrincessView>();

    for (const Bouncer* bouncer : world.bouncer) {
        // A bouncer at 0.2 comes forward; one at exactly 0.25 keeps its place.
        if (bouncer->x < HIDDEN_BY_PRINCESS)
            bouncer->findChild<BouncerRenderComponent>()->moveToFront();
    }
}

} // namespace

void Views::addBackdrop(World& world)
{
    world.add<BgView>();
    world.add<CannonView>();
}

void Views::addForeground(World& world)
{
    world.add<GroundView>();
    addPrincess(world);
    world.add<PuppyView>();
    world.add<BorderView>();
    world.add<ShootingLineView>();
}

void Views::addHud(World& world)
{
    world.add<Hud>();
}

// The renderer goes back to the caller, who plays the shine or moves the sprite to the front
// through it.
BubbleRenderer& Views::addRenderer(Bo& bubble)
{
    return bubble.add<BoRenderComponent>();
}

void Views::addRenderer(Bouncer& bouncer)
{
    bouncer.add<BouncerRenderComponent>();
}

void Views::addRenderer(RisingPoints& points)
{
    points.add<RisingPointsRenderComponent>();
}

void Views::addPopEffect(Bo& bubble)
{
    bubble.add<BoPopAnimationComponent>();
}

void Views::addBlastEffect(Bo& bubble)
{
    bubble.add<BoBlastAnimationComponent>();
}

void Views::addCollectEffect(Bo& bubble)
{
    bubble.add<BoCollectAnimationComponent>();
}

void Views::playDebris(Bo& bubble)
{
    // A bubble that crumbles repeatedly reuses its one component.
    auto* debris = bubble.findChild<BoCookieAnimationComponent>();
    (debris ? *debris : bubble.add<BoCookieAnimationComponent>()).crumble();
}

void Views::showBigMatchMessage(World& world, int size)
{
    world.add<BigMatchMessageView>(size);
}

void Views::showGameOverMessage(World& world)
{
    world.add<GameOverMessageView>();
}

bool Views::pickPause(const World&) const
{
    // Without a live HUD there is no pause button to hit, so the answer is false.
    const Hud* hud = findLive<Hud>();
    return hud && hud->pickPause();
}

} // namespace plinkaroo
