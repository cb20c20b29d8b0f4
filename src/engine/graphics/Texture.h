#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/graphics/Gpu.h"

#include <future>
#include <span>
#include <string>
#include <vector>

namespace plinkaroo {

/// A piece of a texture, and where it is drawn.
struct Frame {
    std::string name;
    Box rect;  ///< in the texture's pixels
    Box quad;  ///< in layout units, within the untrimmed frame
    Vec2 size; ///< of the untrimmed frame
};

/// A picture or the page of an atlas or font. It goes to the GPU when it is first drawn, unless
/// upload() is called sooner.
class Texture {
public:
    explicit Texture(ResourceId id);
    /// A picture composed at run time, at one pixel per layout unit.
    Texture(ResourceId id, Image image);

    ResourceId id() const { return mId; }
    Point pixelSize() const { return mPixelSize; }
    bool isOpaque() const { return mOpaque; }

    /// The frames of an atlas, ordered by name. A plain picture has one, with the empty name.
    std::span<const Frame> frames() const { return mFrames; }
    const Frame* findFrame(std::string_view name) const;
    /// Throws an Error that names a frame which is missing.
    const Frame& frame(std::string_view name) const;
    /// The frames named by a prefix and the four-digit numbers from `first` to `last`.
    std::span<const Frame> sequence(std::string_view prefix, int first, int last) const;

    /// Gives null, and does nothing, when there is no GPU. Of one that is being uploaded later, it waits for
    /// what has begun, and makes here what has not.
    const GpuTexture* upload();
    /// Has it unpacked and put on the GPU by another thread where the GPU has one, unless it is there or on
    /// its way; a composed picture goes when it is first drawn.
    void uploadLater();
    /// Whether drawing it would not wait.
    bool isReady() const;

private:
    ResourceId mId;
    Point mPixelSize;
    std::vector<Frame> mFrames;
    Image mComposed;
    bool mOpaque = false;
    std::unique_ptr<GpuTexture> mOnGpu;
    PendingTexture mComing;
};

} // namespace plinkaroo
