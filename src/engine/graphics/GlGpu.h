#pragma once

#include "engine/core/Callback.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameChanges.h"
#include "engine/graphics/Gpu.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace plinkaroo {

/// A second OpenGL ES 3 context, which shares its textures with the one that a GlGpu draws with, for a thread
/// of its own. It is made and ended on the GlGpu's thread.
class SharedGlContext {
public:
    virtual ~SharedGlContext() = default;
    /// On the thread that uses it, before its first OpenGL call. Tells whether the context is current: a
    /// driver may refuse it.
    [[nodiscard]] virtual bool makeCurrent() = 0;
    /// On that thread, after its last, once it has been made current.
    virtual void release() = 0;
};

/// Draws with the OpenGL ES 3 context that is current, into the framebuffer that is bound when it is made.
/// That context must outlive it; a texture that outlives it is left to go with the context.
class GlGpu final : public Gpu {
public:
    /// Gives null where there can be no second context. What it throws goes to the caller of present(): the
    /// context that draws is lost.
    using MakeSharedContext = std::function<std::unique_ptr<SharedGlContext>()>;

    /// `swap` shows what has been drawn. With `makeLoaderContext`, textures uploaded later are made on a
    /// thread of its own after the first frame: a software renderer takes a millisecond over each
    /// megabyte of a new texture, which a frame in play cannot spare. Where that thread cannot have the
    /// context, they are made at once, as without one.
    explicit GlGpu(Callback swap, MakeSharedContext makeLoaderContext = {});
    GlGpu(const GlGpu&) = delete;
    GlGpu& operator=(const GlGpu&) = delete;
    ~GlGpu() override;

    /// One that takes DXT1 textures is Standard, any other Baseline.
    GpuProfile profile() const { return mProfile; }
    /// Whether it keeps pictures of DXT5 blocks as they are, rather than unpacked. Not once it has refused
    /// one.
    bool takesDxt5() const { return mTakesDxt5; }

    /// What the renderer calls itself, or empty where it does not say, as without a current context.
    static std::string_view rendererName();

    /// Whether the window keeps what was drawn into it across a swap. Where it does, a frame that differs
    /// from the one before in a few places is drawn there alone, straight into the window, with no canvas to
    /// copy. Told again of a window's new surface, it draws the next frame whole.
    void windowKeepsPixels(bool keeps)
    {
        mWindowKeepsPixels = keeps;
        mWindowHoldsLastFrame = false;
    }

    /// Has the loader wait that long before it comes to each texture, as on a slow device: for measuring
    /// what a frame then waits for.
    void slowLoader(std::chrono::milliseconds perTexture);

    std::unique_ptr<GpuTexture> upload(const Image& image, bool mipmaps) override;
    /// A software renderer is given DXT1 pictures unpacked, and a GPU that takes no DXT5 is given those so.
    std::unique_ptr<GpuTexture> uploadBlocks(PixelFormat format, Point size, ByteView blocks) override;
    PendingTexture uploadLater(std::future<Image> pixels, bool mipmaps) override;
    PendingTexture uploadBlocksLater(PixelFormat format, Point size, std::future<Bytes> blocks) override;
    void present(const DrawList& frame) override;

    /// What has been drawn, before it is swapped away.
    static Image readPixels(Point size);

    /// A software renderer frees a texture that a frame drew only when a later draw leaves it out; to free
    /// the deleted ones, this draws nothing.
    void skipFrame(bool freeDeleted) override;

    /// What the textures share with the GlGpu that made them.
    struct ContextState {
        std::atomic<bool> texturesDeleted = false;
        /// While there is one, the textures that go on another thread are deleted on the loader's, where
        /// freeing their memory costs a frame nothing.
        std::atomic<std::thread::id> loaderThread;
        std::mutex retiredMutex;
        std::vector<unsigned> retired;
    };

private:
    class Loader;

    struct Program {
        unsigned id = 0;
        int pixelToClip = 0;
        int clipOrigin = 0;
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

    /// A picture of the window's size that is drawn into upside down, its first row the window's top, for
    /// that is how a software renderer keeps a window's rows: so its pixels come out as they would there, and
    /// it is copied into the window row for row, which costs a tenth of drawing.
    struct Canvas {
        unsigned framebuffer = 0;
        std::unique_ptr<GpuTexture> texture;
        Point size;
    };

    /// A backdrop as a frame draws it, by the texture's serial, and the background where it leaves some.
    struct Backdrop {
        std::uint64_t texture = 0;
        DrawList::Quad quad{};
        std::optional<Color> background;

        bool operator==(const Backdrop& other) const;
    };

    /// How a batch's fragments get their colour; by the index of `mPrograms`.
    enum Shading : size_t { SOLID, TEXTURED, TINTED, TEXTURED_DXT5, TINTED_DXT5, NUM_SHADINGS };

    /// Once, as the second frame begins, drawn or not: a second context takes a software renderer
    /// milliseconds to make, which the first frame, and so the start, cannot spare.
    void startLoader();
    /// Has the loader delete the textures that have gone since the last frame.
    void retireTextures();
    static Program link(Shading shading);
    static Shading shadingOf(const DrawList::Batch& batch, const GpuTexture* texture);
    /// Linked when first drawn with, for a software renderer takes milliseconds over each.
    const Program& program(Shading shading);
    void sendQuads(const DrawList& frame);
    /// Where nothing else is drawn.
    static void clear(const DrawList& frame);
    /// Into the window, or into the canvas.
    void drawWhole(const DrawList& frame, bool intoCanvas);
    /// Into the canvas or the window, which holds the frame before it: only within those boxes.
    void drawChanges(const DrawList& frame, const std::vector<Box>& changed, bool intoCanvas);
    /// The part of a batch that reaches the box.
    void drawPart(const DrawList::Batch& batch, Point windowSize, const Box& box);
    /// Whether there is a canvas of the window's size; makes one if need be, and if the GPU can.
    bool prepareCanvas(Canvas& canvas, Point windowSize);
    void showCanvas(Point windowSize);
    /// Frees its picture at once.
    void release(Canvas& canvas);
    /// Has what follows drawn with the window's top row first, as the canvases keep it, or the right way up.
    void drawUpsideDown(bool upsideDown);
    /// Whether the first batch is a backdrop that has been scaled for the window, to be copied. A backdrop
    /// is scaled as it is drawn the same for a second frame.
    bool prepareBackdrop(const DrawList& frame);
    /// Whether the first batch is copied, from its texture or from the scaled backdrop.
    bool copiesFirstBatch(const DrawList& frame) const;
    /// Draws a batch; the one that is copied, only within that area of window pixels.
    void drawBatch(size_t index, const DrawList& frame, const Box& area);
    /// `uvScale` is the share of the texture that the UVs from 0 to 1 span.
    void draw(const DrawList::Batch& batch, Point windowSize, const GpuTexture* texture,
              Vec2 uvScale = {1, 1});
    /// Texels of a texture of the window's order of bytes, into the window, or the canvas.
    void copy(unsigned texture, Point from, Point to, Point size, Point windowSize);
    /// Binds the framebuffer of the layer at that depth, from 0, for that area, and clears it.
    void openLayer(size_t depth, const Box& area, Point windowSize);
    /// Has what is drawn in window pixels land in the layer.
    static void aimAt(const Layer& layer, Point windowSize);
    /// At least of that size: the one at that depth, grown if need be.
    Layer& layerAt(size_t depth, Point size, Point windowSize);
    /// Frees the layers at that depth and deeper, which the frame just drawn did not use.
    void dropLayersFrom(size_t depth);

    /// Tells the textures whether there is still a context to delete them from, and keeps whether one has
    /// been deleted since a frame was drawn. First, so that it outlives the layers' textures.
    std::shared_ptr<ContextState> mContext = std::make_shared<ContextState>();
    Callback mSwap;
    GpuProfile mProfile;
    bool mTakesBgra;
    /// Until the GPU refuses them; set on the loader's thread too.
    std::atomic<bool> mTakesDxt5;
    bool mIsSoftwareRenderer;
    /// Whether the GPU can be told to draw upside down itself, which leaves an edge that falls on the centres
    /// of pixels on the side where it falls the right way up.
    bool mTurnsOver;
    /// The window's; not always 0, for an offscreen context draws into a framebuffer of its own.
    unsigned mWindow;
    std::array<Program, NUM_SHADINGS> mPrograms;
    std::array<unsigned, 3> mSamplers; ///< by DrawList::Filter
    size_t mNumIndexedQuads = 0;
    /// What a copy reads from, with the texture to copy attached for the moment.
    unsigned mCopySource = 0;
    /// By depth; kept from frame to frame while each frame uses them.
    std::vector<Layer> mLayers;
    size_t mNumLayersUsed = 0;
    FrameChanges mChanges;
    /// What the window showed last, so that a frame that differs from it in a few places need only be
    /// drawn there.
    Canvas mCanvas;
    bool mCanvasHoldsLastFrame = false;
    /// Where it does, the window itself holds the last frame, once one has been drawn whole.
    bool mWindowKeepsPixels = false;
    bool mWindowHoldsLastFrame = false;
    bool mCanvasRefused = false;
    /// The backdrop of the frame before. One that stays so is scaled into the picture of `mScaledBackdrop`,
    /// which then holds `mScaled`.
    Backdrop mLastBackdrop;
    Canvas mScaledBackdrop;
    Backdrop mScaled;
    bool mCopiesScaledBackdrop = false;
    /// Set by drawUpsideDown().
    bool mDrawsUpsideDown = false;
    MakeSharedContext mMakeLoaderContext;
    int mNumFramesBegun = 0;
    std::atomic<std::chrono::milliseconds> mLoaderDelay{};
    /// Made after the first frame, so that it costs the start nothing; until then a texture to upload later
    /// is made at once.
    std::unique_ptr<Loader> mLoader;
};

} // namespace plinkaroo
