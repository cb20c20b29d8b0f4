/*
 * Places a star, its flash and its shine on an arc and animates them. The constructor leaves the
 * three sprites tiny and invisible; reveal() starts their tweens, and the end of the shine's
 * scaling leads to twinkle(), which goes on from there.
 */
#include "scene/dialogs/EarnedStar.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

// Degrees are counted with y pointing down, so -90 is the top. A star 38 degrees to the left lies
// in direction -128.
constexpr double UP = -90;
/// From the star's centre towards its tip.
constexpr double SHINE_OFFSET = 24;

constexpr double HIDDEN_SCALE = 0.01;
constexpr double REVEAL_SECONDS = 1;
constexpr Ease STAR_POP = Ease::backOut(0.2);
constexpr Ease SHINE_POP = Ease::backOut(0.5);
constexpr Ease FADE = Ease::powOut(2);
constexpr double FLASH_SCALE = 1.1;
constexpr double DIM_SHINE_SCALE = 0.5;
constexpr double DIM_SHINE_ALPHA = 0.25;

SpritePtr makeHiddenSprite(Group& group, ResourceId picture, Vec2 position)
{
    SpritePtr sprite = makeCenteredSprite(&group, picture);
    sprite->position = position;
    sprite->setScale(HIDDEN_SCALE);
    sprite->visible = false;
    return sprite;
}

} // namespace

// The exact comparison with 0 holds for a single star and for the middle one of three. Two stars
// stand at 20 and -20 degrees, so neither is bright.
EarnedStar::EarnedStar(Group& group, const Circle& arc, double degrees) : mIsBright(degrees == 0)
{
    const Ray outward{arc.center, directionAt(UP - degrees)};
    mStar = makeHiddenSprite(group, res::STAR, outward.at(arc.radius));
    mFlash = makeHiddenSprite(group, res::STAR, outward.at(arc.radius));
    mShine = makeHiddenSprite(group, res::STAR_SHINE, outward.at(arc.radius + SHINE_OFFSET));

    // Tilts the star so that its tip points away from the arc's centre.
    mStar->rotation = mFlash->rotation = -degrees;
    mFlash->additive = true;
    mShine->additive = !mIsBright;
    mShine->alpha = 0;
}

void EarnedStar::reveal()
{
    mStar->visible = mFlash->visible = mShine->visible = true;
    mStar->tweenScale({1, REVEAL_SECONDS, STAR_POP});
    mFlash->tweenScale({FLASH_SCALE, REVEAL_SECONDS, STAR_POP});
    mFlash->tweenAlpha({0, REVEAL_SECONDS, FADE});
    // Twinkling waits for this tween to end, because a bright shine then gets another scale tween.
    // The callback keeps `this`, so the star must stay where it is in memory.
    mShine->tweenScale({mIsBright ? 1 : DIM_SHINE_SCALE, REVEAL_SECONDS, SHINE_POP, [this] { twinkle(); }});
    mShine->tweenAlpha({mIsBright ? 1 : DIM_SHINE_ALPHA, REVEAL_SECONDS, FADE});
}

void EarnedStar::twinkle()
{
    mShine->tweenRotation({.to = 180, .seconds = 6, .ease = Ease::powInOut(2), .yoyo = true});
    if (mIsBright)
        mShine->tweenScale({.to = 0.25, .seconds = 1, .yoyo = true});
}

} // namespace plinkaroo
