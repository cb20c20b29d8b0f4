#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Node.h"

#include <string_view>

namespace plinkaroo {

class Texture;
struct Frame;

/// A run of numbered frames of an atlas. A plain constant, shared by all who play it:
///
///     constexpr Clip SHINE{res::BUBBLE_SHINE, "bubble_shine/", 0, 39, 1.0 / 60};
struct Clip {
    ResourceId atlas = NO_RESOURCE;
    std::string_view prefix; ///< followed by the number in four digits
    int first = 0;
    int last = 0; ///< included
    double frameTime = 0;
    bool loops = false;

    constexpr int numFrames() const { return last - first + 1; }
    /// Of one run, in seconds.
    constexpr double length() const { return numFrames() * frameTime; }
};

/// A picture, a frame of an atlas, or a plain colour. Its content is the untrimmed frame, from (0, 0),
/// in layout units. A texture that is not allocated yet is allocated on first use; a frame that its
/// atlas lacks is an Error.
class Sprite final : public Node {
public:
    /// Shows a whole picture, or the named frame. An atlas without a frame name shows nothing.
    void setTexture(ResourceId texture, std::string_view frame = {});
    /// Another frame of the same atlas; the empty name shows nothing. Both stop a running clip.
    void setFrame(std::string_view frame);
    /// Shows a square of side 1 in that colour; stretchTo() gives it a size.
    void setColor(Color color);
    std::string_view frameName() const;

    /// Shows the clip's first frame and plays on, `runs` times in a row. `onEnd` runs when the last
    /// frame's time has passed and may do anything, even destroy the sprite. The last frame stays.
    void play(const Clip& clip, Callback onEnd = {}, int runs = 1);
    /// Plays a looping clip from a random point of its loop.
    void playFromRandomPoint(const Clip& clip);
    /// Ends the clip where it is, without calling back.
    void stopClip();
    void pauseClip() { mClipPaused = true; }
    void resumeClip();
    bool isPlaying() const { return !mClipFrames.empty(); }

    Box contentBounds() const override;

    bool additive = false;

private:
    void renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const override;
    bool animate(double dt, Callback& ended) override;

    std::shared_ptr<Texture> mTexture;
    const Frame* mFrame = nullptr;
    Color mColor = WHITE;
    bool mSolid = false;

    std::span<const Frame> mClipFrames;
    double mFrameTime = 0;
    double mClipTime = 0;
    int mClipRuns = 0; ///< 0 for ever
    bool mClipPaused = false;
    Callback mOnClipEnd;
};

struct ReturnToPool {
    void operator()(Sprite* sprite) const;
};

/// Owns a sprite, and gives it back to the pool.
using SpritePtr = std::unique_ptr<Sprite, ReturnToPool>;

/// Takes a fresh sprite from the pool and appends it to the group, when there is one.
SpritePtr makeSprite(Group* group, ResourceId texture, std::string_view frame = {});
/// The same, with origin and pivot at its centre.
SpritePtr makeCenteredSprite(Group* group, ResourceId texture, std::string_view frame = {});
/// A rectangle of one colour.
SpritePtr makeSolidSprite(Group* group, Color color, Vec2 size);

} // namespace plinkaroo
