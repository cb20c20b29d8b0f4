/*
 * Shows a frame of a shared texture or a plain colour, and steps through the frames of a clip as
 * time passes. The make functions take a sprite from the runtime's pool and append it to a group
 * if one is given. mFrame and mClipFrames point into frames that mTexture owns, so they must not
 * outlast it. Setting a texture, frame or colour also ends a running clip.
 */
#include "engine/graphics/Sprite.h"

#include "engine/Runtime.h"
#include "engine/core/Random.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {
namespace {

SpritePtr takeSprite(Group* group)
{
    SpritePtr sprite = runtime().spritePool.take();
    if (group)
        group->append(*sprite);
    return sprite;
}

} // namespace

SpritePtr makeSprite(Group* group, ResourceId texture, std::string_view frame)
{
    SpritePtr sprite = takeSprite(group);
    sprite->setTexture(texture, frame);
    return sprite;
}

SpritePtr makeCenteredSprite(Group* group, ResourceId texture, std::string_view frame)
{
    SpritePtr sprite = makeSprite(group, texture, frame);
    sprite->center();
    return sprite;
}

SpritePtr makeSolidSprite(Group* group, Color color, Vec2 size)
{
    SpritePtr sprite = takeSprite(group);
    sprite->setColor(color);
    sprite->stretchTo(size);
    return sprite;
}

void Sprite::setTexture(ResourceId texture, std::string_view frame)
{
    // Cleared first, because replacing mTexture may destroy the texture that owns this frame.
    mFrame = nullptr;
    mSolid = false;
    mTexture = textures().allocate(texture);
    setFrame(frame);
}

void Sprite::setFrame(std::string_view frame)
{
    require(mTexture != nullptr, "the sprite has no texture");
    stopClip();
    mFrame = frame.empty() ? mTexture->findFrame(frame) : &mTexture->frame(frame);
}

void Sprite::setColor(Color color)
{
    stopClip();
    mFrame = nullptr;
    mTexture.reset();
    mColor = color;
    mSolid = true;
}

std::string_view Sprite::frameName() const
{
    return mFrame ? std::string_view(mFrame->name) : std::string_view();
}

void Sprite::play(const Clip& clip, Callback onEnd, int runs)
{
    // Also ends the previous clip, so it has to come before the new frames and callback are
    // stored.
    setTexture(clip.atlas);
    mClipFrames = mTexture->sequence(clip.prefix, clip.first, clip.last);
    mFrame = &mClipFrames.front();
    mFrameTime = clip.frameTime;
    mClipTime = 0;
    mClipRuns = clip.loops ? 0 : runs;
    mOnClipEnd = std::move(onEnd);
    resumeClip();
}

void Sprite::playFromRandomPoint(const Clip& clip)
{
    play(clip);
    // The index sets both frame and time, so that animate() goes on from the same place: with 40
    // frames of 1/60 s, index 30 starts at 0.5 s.
    const int index = unseeded().integer(0, clip.numFrames() - 1);
    mFrame = &mClipFrames[index];
    mClipTime = index * clip.frameTime;
}

void Sprite::stopClip()
{
    mClipFrames = {};
    mOnClipEnd = nullptr;
}

void Sprite::resumeClip()
{
    mClipPaused = false;
    startAnimating();
}

bool Sprite::animate(double dt, Callback& ended)
{
    const bool isTweening = Node::animate(dt, ended);
    if (!isPlaying() || mClipPaused)
        return isTweening;

    mClipTime += dt;
    // Counts the frames whose time has passed since the clip began: at 0.1 s each, 0.95 s gives 9,
    // and a looping clip of 4 frames then shows frame 9 % 4 = 1.
    const auto numShown = static_cast<size_t>((mClipTime + Interval::SLACK) / mFrameTime);
    const bool isOver = mClipRuns > 0 && numShown >= mClipFrames.size() * mClipRuns;
    mFrame = isOver ? &mClipFrames.back() : &mClipFrames[numShown % mClipFrames.size()];
    // There is room for one callback in `ended`. If Node::animate() has filled it, the clip holds
    // its last frame, still counts as playing, and reports its end on a later call.
    if (isOver && !ended) {
        ended = std::move(mOnClipEnd);
        stopClip();
    }
    return isTweening || isPlaying();
}

Box Sprite::contentBounds() const
{
    if (mSolid)
        return {0, 0, 1, 1};
    return mFrame ? Box::ofSize({}, mFrame->size) : Box{};
}

void Sprite::renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const
{
    const DrawList::Style style{.alpha = opacity, .additive = additive};
    if (mSolid)
        frame.add(mColor, nodeToWindow, style);
    else if (mFrame)
        frame.add(*mTexture, *mFrame, nodeToWindow, style);
}

} // namespace plinkaroo
