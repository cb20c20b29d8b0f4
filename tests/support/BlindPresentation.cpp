/*
 * Replaces drawn effects with timers, so that a game goes through its states without graphics. An
 * effect does nothing but remove its bubble from the world once its time is up, and rising points
 * go back to the world for reuse. The end of a level works the same way: a timer on the world sets
 * the flag that the banner is complete.
 */
#include "support/BlindPresentation.h"

#include "game/Game.h"
#include "game/world/World.h"

namespace plinkaroo {
namespace {

constexpr double POP_SECONDS = 66.0 / 60;
constexpr double BLAST_SECONDS = 34.0 / 60;
/// The real shock waves take longer in a wider window.
constexpr double SHOCK_WAVE_SECONDS = 1.1;
constexpr double COLLECT_SECONDS = 2;
constexpr double DEBRIS_SECONDS = 50.0 / 60;
constexpr double RISING_POINTS_SECONDS = 0.629;
constexpr double BANNER_SECONDS = 3.25;

void removeAfter(double seconds, Bo& bubble)
{
    // The timer is set on the bubble that it removes, so the captured reference is to the timer's
    // own bubble.
    bubble.after(seconds, [&bubble] { bubble.world->removeBubble(bubble); });
}

class RisingPointsTimer final : public GoComponent {
public:
    RisingPointsTimer() : GoComponent(Phase::RENDER) {}

private:
    void init() override
    {
        after(RISING_POINTS_SECONDS, [this] { world->reuseRisingPoints(owner<RisingPoints>()); });
    }
};

} // namespace

BubbleRenderer& BlindPresentation::addRenderer(Bo& bubble)
{
    return bubble.add<Renderer>();
}

void BlindPresentation::addRenderer(RisingPoints& points)
{
    points.add<RisingPointsTimer>();
}

void BlindPresentation::addPopEffect(Bo& bubble)
{
    removeAfter(POP_SECONDS, bubble);
}

void BlindPresentation::addBlastEffect(Bo& bubble)
{
    // Line blasts have a time of their own, 1.1 seconds instead of about 0.57.
    removeAfter(BubbleCode::isLineblast(bubble.code) ? SHOCK_WAVE_SECONDS : BLAST_SECONDS, bubble);
}

void BlindPresentation::addCollectEffect(Bo& bubble)
{
    removeAfter(COLLECT_SECONDS, bubble);
}

void BlindPresentation::playDebris(Bo& bubble)
{
    // A bubble that still has hit points has only been damaged and must stay in the world.
    if (BubbleCode::getHitPoints(bubble.code) == 0)
        removeAfter(DEBRIS_SECONDS, bubble);
}

void BlindPresentation::showGameOverMessage(World& world)
{
    world.after(BANNER_SECONDS, [&world] { world.game->gameOverMessageComplete = true; });
}

bool BlindPresentation::pickPause(const World& world) const
{
    return PAUSE_AREA.contains(world.mousePixel);
}

} // namespace plinkaroo
