#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/PendingTexture.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>

namespace plinkaroo {

class DrawList;

/// How much a GPU can do, from least to most.
enum class GpuProfile { BaselineConstrained, Baseline, BaselineExtended, Standard, StandardExtended };

/// A texture on the GPU. It may outlive the Gpu that made it.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;

    /// Tells it from every other texture, those that lay at its address before it included.
    std::uint64_t serial() const { return mSerial; }

private:
    /// Textures are also made on a loader's thread.
    static inline std::atomic<std::uint64_t> sNumMade = 0;
    std::uint64_t mSerial = ++sNumMade;
};

class Gpu {
public:
    virtual ~Gpu() = default;

    virtual std::unique_ptr<GpuTexture> upload(const Image& image, bool mipmaps) = 0;
    /// DXT1 or DXT5, as Image describes them.
    virtual std::unique_ptr<GpuTexture> uploadBlocks(PixelFormat format, Point size, ByteView blocks) = 0;
    /// Makes the texture on a thread of its own where the GPU can, once the pixels have come, and here and
    /// now where it cannot. An error is the pending texture's.
    virtual PendingTexture uploadLater(std::future<Image> pixels, bool mipmaps)
    {
        return PendingTexture::madeNow([&] { return upload(pixels.get(), mipmaps); });
    }
    /// The same for a picture of blocks.
    virtual PendingTexture uploadBlocksLater(PixelFormat format, Point size, std::future<Bytes> blocks)
    {
        return PendingTexture::madeNow([&] { return uploadBlocks(format, size, blocks.get()); });
    }

    /// Draws one frame and shows it.
    virtual void present(const DrawList& frame) = 0;
    /// Instead of a frame that is not drawn. With `freeDeleted` it frees at once what the GPU may still keep
    /// of the textures deleted since the last frame, as a drawn frame would.
    virtual void skipFrame(bool /*freeDeleted*/) {}
};

} // namespace plinkaroo
