#include "view/messages/RisingPointsRenderComponent.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// At a scale of 1.
constexpr double WIDTH = 4.5;
constexpr std::array<Keyframe, 4> SWELL_AND_FADE{{
    {.scale = 0.5, .secondsToNext = 0.133},
    {.scale = 0.75, .secondsToNext = 0.116},
    {.scale = 0.5, .secondsToNext = 0.38},
    {.scale = 0.5, .alpha = 0},
}};
/// The points of a bubble at a wall keep this far from it, or the window's edge would cut them.
constexpr double WALL_CLEARANCE = WIDTH * SWELL_AND_FADE[1].scale / 2;

/// The points on the first picture of a family, and from one picture to the next.
constexpr int LEAST_POP_POINTS = 10;
constexpr int POP_POINTS_STEP = 5;
constexpr int LEAST_BOUNCER_POINTS = 100;
constexpr int BOUNCER_POINTS_STEP = 50;

std::string_view frameOf(const RisingPoints& rising)
{
    switch (rising.kind) {
    case PointsKind::Pop:
        return SpriteSheet::pick(SpriteSheet::sequence_points_popxxx, rising.points, LEAST_POP_POINTS,
                                 POP_POINTS_STEP);
    case PointsKind::Bouncer:
        return SpriteSheet::pick(SpriteSheet::sequence_points_bouncerxxx, rising.points, LEAST_BOUNCER_POINTS,
                                 BOUNCER_POINTS_STEP);
    case PointsKind::Drop: return SpriteSheet::FRAME_POINTS_DROP100;
    case PointsKind::Collect: return SpriteSheet::FRAME_POINTS_FREE_TARGET1000;
    default: return {};
    }
}

} // namespace

RisingPointsRenderComponent::RisingPointsRenderComponent()
    : GoComponent(Phase::RENDER), mSprite(makeSprite(&mNode, res::SPRITES))
{}

void RisingPointsRenderComponent::init()
{
    game->getLayerAt(Game::LAYER_TEXT).append(mNode);
    mSprite->setFrame(frameOf(owner<RisingPoints>()));
    mSprite->center();
    mSprite->playKeyframes(SWELL_AND_FADE, [this] { onFinish(); });
}

void RisingPointsRenderComponent::onDraw()
{
    if (mSprite->frameName().empty())
        return;
    const double x = std::clamp(mGo->position.x, WALL_CLEARANCE, C::FIELD_WIDTH - WALL_CLEARANCE);
    mNode.position = world->toScreen({x, mGo->position.y}, mGo->relativeToCannon);
    mNode.setScale(scaleForWidth(*mSprite, WIDTH, *world));
}

void RisingPointsRenderComponent::onFinish()
{
    mNode.detach();
    world->reuseRisingPoints(owner<RisingPoints>());
}

} // namespace plinkaroo
