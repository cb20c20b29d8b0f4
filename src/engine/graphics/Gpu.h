#pragma once

#include "engine/graphics/Image.h"

#include <memory>

namespace plinkaroo {

class DrawList;

/// How much a GPU can do, from least to most.
enum class GpuProfile { BaselineConstrained, Baseline, BaselineExtended, Standard, StandardExtended };

/// A texture on the GPU. It may outlive the Gpu that made it.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
};

class Gpu {
public:
    virtual ~Gpu() = default;

    virtual std::unique_ptr<GpuTexture> upload(const Image& image, bool mipmaps) = 0;
    virtual std::unique_ptr<GpuTexture> uploadDxt1(Point size, ByteView blocks) = 0;

    /// Draws one frame and shows it.
    virtual void present(const DrawList& frame) = 0;
};

} // namespace plinkaroo
