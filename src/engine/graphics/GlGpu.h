#pragma once

#include "engine/core/Callback.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Gpu.h"

namespace plinkaroo {

/// Draws with the OpenGL ES 3 context that is current, into the framebuffer that is bound when it is made.
/// That context must outlive it; a texture that outlives it is left to go with the context.
class GlGpu final : public Gpu {
public:
    /// `swap` shows what has been drawn.
    explicit GlGpu(Callback swap);
    GlGpu(const GlGpu&) = delete;
    GlGpu& operator=(const GlGpu&) = delete;
    ~GlGpu() override;

    /// One that takes DXT1 textures is Standard, any other Baseline.
    GpuProfile profile() const { return mProfile; }

    std::unique_ptr<GpuTexture> upload(const Image& image, bool mipmaps) override;
    std::unique_ptr<GpuTexture> uploadDxt1(Point size, ByteView blocks) override;
    void present(const DrawList& frame) override;

    /// What has been drawn, before it is swapped away.
    static Image readPixels(Point size);

private:
    struct Program {
        unsigned id = 0;
        int pixelToClip = 0;
        int uvScale = 0;
    };

    /// A picture that a layer is drawn into: as large as the window pixels that it has reached so far, give
    /// or take a step, and no larger than the window.
    struct Layer {
        unsigned framebuffer = 0;
        std::unique_ptr<GpuTexture> texture;
        Point size;
        Box area; ///< in the window, this frame; it lies in the layer's bottom left corner
    };

    /// How a batch's fragments get their colour; by the index of `mPrograms`.
    enum Shading : size_t { SOLID, TEXTURED, TINTED, NUM_SHADINGS };

    static Program link(Shading shading);
    /// Linked when first drawn with, for a software renderer takes milliseconds over each.
    const Program& program(Shading shading);
    void sendQuads(const DrawList& frame);
    /// `uvScale` is the share of the texture that the UVs from 0 to 1 span.
    void draw(const DrawList::Batch& batch, Point windowSize, const GpuTexture* texture,
              Vec2 uvScale = {1, 1});
    void copy(const DrawList::Batch& batch, const DrawList& frame);
    /// Binds the framebuffer of the layer at that depth, from 0, for that area, and clears it.
    void openLayer(size_t depth, const Box& area, Point windowSize);
    /// Has what is drawn in window pixels land in the layer.
    static void aimAt(const Layer& layer, Point windowSize);
    /// At least of that size: the one at that depth, grown if need be.
    Layer& layerAt(size_t depth, Point size, Point windowSize);
    /// Frees the layers at that depth and deeper, which the frame just drawn did not use.
    void dropLayersFrom(size_t depth);

    /// Tells the textures whether there is still a context to delete them from. First, so that it outlives
    /// the layers' textures.
    std::shared_ptr<void> mAlive = std::make_shared<char>();
    Callback mSwap;
    GpuProfile mProfile;
    bool mTakesBgra;
    /// The window's; not always 0, for an offscreen context draws into a framebuffer of its own.
    unsigned mWindow;
    std::array<Program, NUM_SHADINGS> mPrograms;
    std::array<unsigned, 3> mSamplers; ///< by DrawList::Filter
    size_t mNumIndexedQuads = 0;
    /// What a copy reads from, with the texture to copy attached for the moment.
    unsigned mCopySource = 0;
    /// By depth; kept from frame to frame while each frame uses them.
    std::vector<Layer> mLayers;
};

} // namespace plinkaroo
