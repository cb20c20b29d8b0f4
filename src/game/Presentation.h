#pragma once

#include "game/objects/GoComponent.h"

namespace plinkaroo {

class Bo;
class Bouncer;
class RisingPoints;

/// The component that draws a bubble, as the bubble sees it.
class BubbleRenderer : public GoComponent {
public:
    BubbleRenderer() : GoComponent(Phase::RENDER) {}

    /// Replaces a shine that is running.
    virtual void playShineAnimation() = 0;
    virtual void stopShineAnimation() = 0;
    /// From now on the bubble is drawn over the HUD.
    virtual void moveSpriteToFront() = 0;
};

/// What the play field needs of the views, which lie above it. Each operation adds children to the
/// entity that it is given, and they go with that entity.
class Presentation {
public:
    virtual ~Presentation() = default;

    /// The views of an attempt come in three lots, and tick and draw in that order. The backdrop comes
    /// before the cannon exists; the foreground after the cannon and the bouncers; the HUD last of all.
    virtual void addBackdrop(World& world) = 0;
    virtual void addForeground(World& world) = 0;
    virtual void addHud(World& world) = 0;

    /// Once for each object. Rising points keep theirs from one use to the next; it hands them to
    /// World::reuseRisingPoints() when they have faded.
    virtual BubbleRenderer& addRenderer(Bo& bubble) = 0;
    virtual void addRenderer(Bouncer& bouncer) = 0;
    virtual void addRenderer(RisingPoints& points) = 0;

    /// Each effect hands its bubble to World::removeBubble() when it has played, in a later tick.
    virtual void addPopEffect(Bo& bubble) = 0;
    virtual void addBlastEffect(Bo& bubble) = 0;
    virtual void addCollectEffect(Bo& bubble) = 0;
    /// For each hit on a breakable bubble. It removes only one that has no hit point left.
    virtual void playDebris(Bo& bubble) = 0;

    /// Of size 1 to 3. Nothing waits for it.
    virtual void showBigMatchMessage(World& world, int size) = 0;
    /// Sets Game::gameOverMessageComplete when it has faded.
    virtual void showGameOverMessage(World& world) = 0;

    /// Whether the world's `mousePixel` lies in the HUD's pause area; false without a HUD.
    virtual bool pickPause(const World& world) const = 0;
};

} // namespace plinkaroo
