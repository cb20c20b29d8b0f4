/*
 * Mirrors a bubble's state in up to three sprites: its picture, a looping overlay and a passing
 * shine. init() builds the picture and overlay outside any layer, hidden and with the overlay's
 * clip paused. From then on onDraw() compares the bubble with what was last shown, and acts on
 * changes of visibility and code before it places the sprites. The overlay and the shine may be
 * gone at any draw, so each use checks for them.
 */
#include "view/bubbles/BoRenderComponent.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Clip ANI_BUBBLE_SHINE{res::BUBBLE_SHINE, "bubble_shine/", 0, 39, 1.0 / 60};
constexpr Clip ANI_BUBBLE_CLOUD{res::BUBBLE_CLOUD, "bubble_cloud_", 1, 51, 1.0 / 30, true};
// From the same atlas as the looping cloud, so the overlay sprite can switch to it in showCode().
constexpr Clip ANI_BUBBLE_REVEAL{res::BUBBLE_CLOUD, "bubble_cloud_reveal_", 1, 29, 1.0 / 30};
constexpr Clip ANI_BUBBLE_SPARKLE{res::BUBBLE_SPARKLE, "bubble_sparkle/", 0, 108, 1.0 / 30, true};

constexpr double CLOUD_SCALE = 1.5;
constexpr double SPARKLE_SCALE = 1;
/// What a bubble of negative scale is drawn at, as good as nothing.
constexpr double NEGATIVE_SCALE = 0.001;

} // namespace

// The first test that holds decides, and the plain colours are what remains. A colour code is its
// own number in the family: 3 gives "bubble_color3".
std::string_view BoRenderComponent::getFrame(int code)
{
    if (BubbleCode::isObstacle(code))
        return SpriteSheet::FRAME_BUBBLE_OBSTACLE;
    if (BubbleCode::isLineblast(code))
        return SpriteSheet::FRAME_BUBBLE_LINEBLAST;
    if (BubbleCode::isConcealed(code))
        return SpriteSheet::FRAME_BUBBLE_CONCEAL;
    if (BubbleCode::isCollectible(code))
        return SpriteSheet::pick(SpriteSheet::sequence_bubble_collectiblexxx,
                                 BubbleCode::getCollectible(code));
    if (BubbleCode::isBreakable(code)) {
        // One that has lost its last hit point keeps its picture while it crumbles.
        const int hitPoints = std::max(BubbleCode::getHitPoints(code), 1);
        return SpriteSheet::pick(SpriteSheet::sequence_bubble_breakable_xxxhp, hitPoints);
    }
    return SpriteSheet::pick(SpriteSheet::sequence_bubble_colorxxx, code);
}

void BoRenderComponent::init()
{
    mCurrentCode = owner<Bo>().code;
    mSprite = makeCenteredSprite(nullptr, res::SPRITES, getFrame(mCurrentCode));
    if (BubbleCode::isConcealed(mCurrentCode))
        addOverlay(ANI_BUBBLE_CLOUD, CLOUD_SCALE);
    else if (BubbleCode::isCollectible(mCurrentCode))
        addOverlay(ANI_BUBBLE_SPARKLE, SPARKLE_SCALE);
    setCulled(true);
}

void BoRenderComponent::addOverlay(const Clip& clip, double relativeScale)
{
    mSpriteOverlay = makeSprite(nullptr, clip.atlas);
    // Keeps bubbles that were created together from animating in step.
    mSpriteOverlay->playFromRandomPoint(clip);
    mSpriteOverlay->center();
    mSpriteOverlayScale = relativeScale;
}

void BoRenderComponent::playShineAnimation()
{
    mSpriteShine = makeSprite(mSprite->group(), ANI_BUBBLE_SHINE.atlas);
    mSpriteShine->play(ANI_BUBBLE_SHINE, [this] { stopShineAnimation(); });
    mSpriteShine->center();
    // A shine may start while the bubble is out of view; setCulled() shows it later.
    mSpriteShine->visible = !mCulled;
}

void BoRenderComponent::moveSpriteToFront()
{
    // Only the picture changes layer. The overlay stays where it is.
    game->getLayerAt(Game::LAYER_HUD).append(*mSprite);
}

void BoRenderComponent::onDraw()
{
    const Bo& bubble = owner<Bo>();
    // The two flags are opposites, so being equal means that they disagree: culled and visible
    // both true calls for setCulled(false).
    if (mCulled == bubble.visible)
        setCulled(!bubble.visible);
    if (mCulled)
        return;

    if (!mAttached)
        attach();
    // The new frame is set before the sprites are placed for this draw.
    if (bubble.code != mCurrentCode)
        showCode(bubble.code);

    double scale = artScale(*world) * bubble.scale * bubble.radius;
    if (scale < 0)
        scale = NEGATIVE_SCALE;
    place(*mSprite, scale);
    mSprite->alpha = bubble.alpha;
    mSprite->rotation = bubble.rotation;
    if (mSpriteOverlay) {
        // The cloud is drawn at 1.5 times the bubble's scale. It follows the bubble's alpha but
        // not its rotation.
        place(*mSpriteOverlay, scale * mSpriteOverlayScale);
        mSpriteOverlay->alpha = bubble.alpha;
    }
    if (mSpriteShine)
        place(*mSpriteShine, scale);
}

void BoRenderComponent::attach()
{
    mAttached = true;
    Group& layer = game->getLayerAt(Game::LAYER_GAME_AREA);
    // A bubble that was collected before it was ever seen is in front already.
    if (!mSprite->group())
        layer.append(*mSprite);
    if (mSpriteOverlay)
        layer.append(*mSpriteOverlay);
}

void BoRenderComponent::setCulled(bool culled)
{
    mCulled = culled;
    for (Sprite* sprite : {mSprite.get(), mSpriteOverlay.get(), mSpriteShine.get()}) {
        if (sprite)
            sprite->visible = !culled;
    }
    if (!mSpriteOverlay)
        return;
    // A hidden overlay stands still, and goes on from the same point when it is seen again.
    if (culled)
        mSpriteOverlay->pauseClip();
    else
        mSpriteOverlay->resumeClip();
}

void BoRenderComponent::showCode(int code)
{
    // Compares the old code with the new, so mCurrentCode may change only afterwards. A later
    // change between two open codes does not start the reveal again. When the clip ends, the
    // overlay is dropped.
    if (mSpriteOverlay && BubbleCode::isConcealed(mCurrentCode) && !BubbleCode::isConcealed(code))
        mSpriteOverlay->play(ANI_BUBBLE_REVEAL, [this] { mSpriteOverlay.reset(); });
    mCurrentCode = code;
    mSprite->setFrame(getFrame(code));
}

void BoRenderComponent::place(Sprite& sprite, double scale) const
{
    sprite.position = mGo->screenPos;
    sprite.setScale(scale);
}

} // namespace plinkaroo
