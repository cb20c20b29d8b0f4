#include "engine/graphics/GlGpu.h"

#include "engine/core/Bytes.h"
#include "engine/core/Error.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace plinkaroo {
namespace {

/// The gaps between the frames of an atlas are wide enough for this many halvings.
constexpr int LAST_MIP_LEVEL = 2;
constexpr int INDICES_PER_QUAD = 6;
/// Of a picture of blocks unpacked for a GPU that cannot take it whole; a multiple of the block's side.
constexpr int BLOCK_STRIP_ROWS = 64;
/// A layer grows by this many pixels at a time, so that a dialog that grows as it fades in is not given a
/// new one for every frame.
constexpr int LAYER_STEP = 128;
/// Of a window that gets canvases. Textures are memory of the process on a software renderer, and at full HD
/// the canvas and the scaled backdrop would take 16 MB; there the backdrop of play lies texel for texel, and
/// a frame drawn whole costs less than the bare window's.
constexpr std::int64_t MOST_CANVAS_PIXELS = 1600 * 900;
/// A frame that has changed nearly everywhere, as the first does and one with layers, is drawn whole and
/// straight into the window, which saves the copy.
constexpr double MOST_REDRAWN = 0.99;

enum Attribute : GLuint { POSITION, UV, COLOR };

constexpr const char* VERTEX_SHADER = R"(#version 300 es
    layout(location = 0) in vec2 position;
    layout(location = 1) in vec2 vertexUv;
    layout(location = 2) in vec4 vertexColor;
    uniform vec2 pixelToClip;
    uniform vec2 clipOrigin;
    uniform vec2 uvScale;
    out vec2 uv;
    flat out lowp vec4 color;
    void main() {
        uv = vertexUv * uvScale;
        color = vertexColor;
        gl_Position = vec4(position * pixelToClip + clipOrigin, 0, 1);
    }
)";

// Its last statement is finished by link().
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
    precision highp float;
    uniform sampler2D page;
    in vec2 uv;
    flat in lowp vec4 color;
    out lowp vec4 result;
    // Premultiplied colour is never brighter than its alpha, but a DXT5 block's colour may come out so.
    lowp vec4 clamped(lowp vec4 texel) { return vec4(min(texel.rgb, vec3(texel.a)), texel.a); }
    void main() { result = )";

class GlTexture final : public GpuTexture {
public:
    /// Leaves the new texture bound.
    GlTexture(std::weak_ptr<GlGpu::ContextState> context, Point size, int lastLevel, bool keepsBgra = false)
        : mContext(std::move(context)), mSize(size), mKeepsBgra(keepsBgra)
    {
        glGenTextures(1, &mId);
        bind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    }
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    ~GlTexture() override
    {
        const auto context = mContext.lock();
        if (!context)
            return;
        context->texturesDeleted = true;
        const std::thread::id loader = context->loaderThread;
        if (mRetires && loader != std::thread::id() && loader != std::this_thread::get_id()) {
            const std::scoped_lock lock(context->retiredMutex);
            context->retired.push_back(mId);
        } else {
            glDeleteTextures(1, &mId);
        }
    }

    /// It is deleted where it goes, and at once: a layer's old picture goes before its new one is made.
    void deleteWhereItGoes() { mRetires = false; }
    void bind() const { glBindTexture(GL_TEXTURE_2D, mId); }
    GLuint id() const { return mId; }
    Point size() const { return mSize; }
    /// Whether its texels are B, G, R, A, as a window's pixels mostly are, rather than R, G, B, A.
    bool keepsBgra() const { return mKeepsBgra; }
    /// Whether it keeps DXT5 blocks, whose colour is held to their alpha as they are drawn.
    bool keepsDxt5() const { return mKeepsDxt5; }
    void keepDxt5() { mKeepsDxt5 = true; }

private:
    std::weak_ptr<GlGpu::ContextState> mContext;
    GLuint mId = 0;
    Point mSize;
    bool mKeepsBgra;
    bool mKeepsDxt5 = false;
    bool mRetires = true;
};

void attachShader(GLuint program, GLenum stage, const std::string& source)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

/// OpenGL takes an offset into a buffer disguised as a pointer.
const void* bufferOffset(size_t offset)
{
    return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}

void describeVertices()
{
    using Vertex = DrawList::Vertex;
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, x)));
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, u)));
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          bufferOffset(offsetof(Vertex, rgba)));
    for (const Attribute attribute : {POSITION, UV, COLOR})
        glEnableVertexAttribArray(attribute);
}

GLuint makeSampler(GLint whenShrunk, GLint whenEnlarged)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, whenShrunk);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, whenEnlarged);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

bool isSoftwareRenderer()
{
    const std::string_view name = GlGpu::rendererName();
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

GLuint boundFramebuffer()
{
    GLint binding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &binding);
    return static_cast<GLuint>(binding);
}

bool offersDxt5()
{
    return epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") ||
           epoxy_has_gl_extension("GL_ANGLE_texture_compression_dxt5");
}

GpuProfile detectProfile()
{
    const bool takesDxt1 = epoxy_has_gl_extension("GL_EXT_texture_compression_dxt1") ||
                           epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    return takesDxt1 ? GpuProfile::Standard : GpuProfile::Baseline;
}

/// Whether the GPU keeps textures of B, G, R, A.
bool takesBgra()
{
    return epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
}

/// An image's bytes are B, G, R, A: a texture keeps them so where the GPU can, and swizzles them where not.
GLenum pixelFormat(const GlTexture& texture)
{
    return texture.keepsBgra() ? GL_BGRA_EXT : GL_RGBA;
}

// Halved here and not by glGenerateMipmap, for which a software renderer first has to compile a shader.
void sendLevels(const GlTexture& texture, const Image& image, int level, int lastLevel)
{
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.size.x, image.size.y, pixelFormat(texture),
                    GL_UNSIGNED_BYTE, image.pixels.data());
    if (level < lastLevel)
        sendLevels(texture, image.halved(), level + 1, lastLevel);
}

/// Leaves it bound, for the pixels to follow.
std::unique_ptr<GlTexture> makeImageTexture(std::weak_ptr<GlGpu::ContextState> context, Point size,
                                            int lastLevel, bool takesBgra)
{
    // OpenGL ES has no fixed storage for B, G, R, A, and without it a texture with levels would be
    // given room for every level down to a pixel; so only a texture of one level keeps them so.
    if (takesBgra && lastLevel == 0) {
        auto texture = std::make_unique<GlTexture>(std::move(context), size, 0, true);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, size.x, size.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     nullptr);
        return texture;
    }
    auto texture = std::make_unique<GlTexture>(std::move(context), size, lastLevel);
    glTexStorage2D(GL_TEXTURE_2D, lastLevel + 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    return texture;
}

/// Of the blocks that hold that many rows of a picture: eight bytes to four by four pixels in DXT1, sixteen
/// in DXT5.
std::int64_t blockBytes(PixelFormat format, int width, int rows)
{
    const std::int64_t pixels = static_cast<std::int64_t>(width) * rows;
    return format == PixelFormat::Dxt1 ? pixels / 2 : pixels;
}

/// Whether they share a pixel.
bool overlap(const Box& a, const Box& b)
{
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

void checkUpload(GLenum error = glGetError())
{
    if (error != GL_NO_ERROR)
        throw Error("the GPU refused a texture (OpenGL error " + std::to_string(error) + ")");
}

} // namespace

/// Makes textures one after the other on a thread of its own, in a context that shares them with the one
/// that draws, and so holds the pixels of one picture at a time.
class GlGpu::Loader {
public:
    /// `delay` comes before each texture.
    Loader(std::unique_ptr<SharedGlContext> context, const std::atomic<std::chrono::milliseconds>& delay)
        : mContext(std::move(context)), mDelay(delay), mThread([this] { run(); })
    {}
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    /// What is still to be made is given up.
    ~Loader()
    {
        {
            const std::scoped_lock lock(mMutex);
            mStopping = true;
        }
        mWake.notify_one();
        mThread.join();
    }

    /// Waits for its thread to try its context. Where that thread could not have it, it has ended, and
    /// makes nothing.
    bool hasContext() { return mHasContext.get(); }

    PendingTexture add(PendingTexture::Make make)
    {
        PendingTexture texture(std::move(make));
        {
            const std::scoped_lock lock(mMutex);
            mJobs.push_back({texture, {}});
        }
        mWake.notify_one();
        return texture;
    }

    std::thread::id threadId() const { return mThread.get_id(); }

    void retire(std::vector<GLuint> textures)
    {
        {
            const std::scoped_lock lock(mMutex);
            mJobs.push_back({{}, std::move(textures)});
        }
        mWake.notify_one();
    }

private:
    /// Makes a texture, or deletes some.
    struct Job {
        PendingTexture texture;
        std::vector<GLuint> retired;
    };

    void run()
    {
        const bool isCurrent = mContext->makeCurrent();
        mStarted.set_value(isCurrent);
        if (!isCurrent)
            return;
        while (std::optional<Job> job = next()) {
            if (!job->retired.empty()) {
                glDeleteTextures(static_cast<GLsizei>(job->retired.size()), job->retired.data());
                continue;
            }
            // A slow loader is slow to come to each texture; one that a frame needs meanwhile is made there.
            if (mDelay.load() > std::chrono::milliseconds::zero())
                wait(mDelay);
            if (const std::optional<PendingTexture::Make> make = job->texture.claim())
                makeOne(*make, job->texture);
        }
        mContext->release();
    }

    void makeOne(const PendingTexture::Make& make, PendingTexture& texture)
    {
        try {
            auto made = make();
            // The context that draws sees the texture whole only once this one has finished it.
            glFinish();
            texture.fulfil(std::move(made));
        } catch (...) {
            texture.fail();
        }
    }

    /// For that long, or until it stops.
    void wait(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mMutex);
        mWake.wait_for(lock, time, [this] { return mStopping; });
    }

    std::optional<Job> next()
    {
        std::unique_lock lock(mMutex);
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        while (!mJobs.empty()) {
            Job job = std::move(mJobs.front());
            mJobs.pop_front();
            // Once it stops, it still deletes what it was given to delete.
            if (!mStopping || !job.retired.empty())
                return job;
            job.texture.giveUp();
        }
        return std::nullopt;
    }

    std::unique_ptr<SharedGlContext> mContext;
    const std::atomic<std::chrono::milliseconds>& mDelay;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    bool mStopping = false;
    std::promise<bool> mStarted;
    std::future<bool> mHasContext = mStarted.get_future();
    /// Last, so that it starts once the rest is ready.
    std::thread mThread;
};

GlGpu::GlGpu(Callback swap, MakeSharedContext makeLoaderContext)
    : mSwap(std::move(swap)),
      mProfile(detectProfile()),
      mTakesBgra(takesBgra()),
      mTakesDxt5(offersDxt5()),
      mIsSoftwareRenderer(isSoftwareRenderer()),
      mTurnsOver(epoxy_has_gl_extension("GL_EXT_clip_control")),
      mWindow(boundFramebuffer()),
      // The one that a backdrop is drawn with, and that tells at once whether the shaders compile here.
      mPrograms{{{}, link(TEXTURED), {}}},
      mSamplers{makeSampler(GL_NEAREST, GL_NEAREST), makeSampler(GL_LINEAR, GL_LINEAR),
                makeSampler(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR)},
      mMakeLoaderContext(std::move(makeLoaderContext))
{
    describeVertices();
    glGenFramebuffers(1, &mCopySource);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

GlGpu::~GlGpu()
{
    mContext->loaderThread = std::thread::id();
    retireTextures();
    mLoader.reset();
    dropLayersFrom(0);
    for (Canvas* canvas : {&mCanvas, &mScaledBackdrop}) {
        canvas->texture.reset();
        glDeleteFramebuffers(1, &canvas->framebuffer);
    }
    glDeleteFramebuffers(1, &mCopySource);
}

GlGpu::Program GlGpu::link(Shading shading)
{
    static constexpr std::array<const char*, NUM_SHADINGS> COLOR_EXPRESSIONS{
        "color", "texture(page, uv)", "texture(page, uv) * color", "clamped(texture(page, uv))",
        "clamped(texture(page, uv)) * color"};
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, VERTEX_SHADER);
    attachShader(program, GL_FRAGMENT_SHADER,
                 std::string(FRAGMENT_SHADER) + COLOR_EXPRESSIONS[shading] + "; }");
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked)
        throw Error("no usable OpenGL ES 3: the sprite shader does not compile");
    return {program, glGetUniformLocation(program, "pixelToClip"),
            glGetUniformLocation(program, "clipOrigin"), glGetUniformLocation(program, "uvScale")};
}

const GlGpu::Program& GlGpu::program(Shading shading)
{
    Program& program = mPrograms[shading];
    if (program.id == 0)
        program = link(shading);
    return program;
}

std::unique_ptr<GpuTexture> GlGpu::upload(const Image& image, bool mipmaps)
{
    const bool isTiny = std::min(image.size.x, image.size.y) < 1 << LAST_MIP_LEVEL;
    const int lastLevel = mipmaps && !isTiny ? LAST_MIP_LEVEL : 0;
    auto texture = makeImageTexture(mContext, image.size, lastLevel, mTakesBgra);
    sendLevels(*texture, image, 0, lastLevel);
    checkUpload();
    return texture;
}

PendingTexture GlGpu::uploadLater(std::future<Image> pixels, bool mipmaps)
{
    if (!mLoader)
        return Gpu::uploadLater(std::move(pixels), mipmaps);
    // A job is copied as it is queued, and a future cannot be.
    auto coming = std::make_shared<std::future<Image>>(std::move(pixels));
    return mLoader->add([this, coming, mipmaps] { return upload(coming->get(), mipmaps); });
}

PendingTexture GlGpu::uploadBlocksLater(PixelFormat format, Point size, std::future<Bytes> blocks)
{
    if (!mLoader)
        return Gpu::uploadBlocksLater(format, size, std::move(blocks));
    auto coming = std::make_shared<std::future<Bytes>>(std::move(blocks));
    return mLoader->add([this, format, size, coming] { return uploadBlocks(format, size, coming->get()); });
}

void GlGpu::startLoader()
{
    if (!mMakeLoaderContext || mNumFramesBegun++ == 0)
        return;
    // Without a loader, textures are made where they are asked for, as they always may be.
    std::unique_ptr<SharedGlContext> context = std::exchange(mMakeLoaderContext, {})();
    if (!context)
        return;
    auto loader = std::make_unique<Loader>(std::move(context), mLoaderDelay);
    if (!loader->hasContext())
        return;
    mLoader = std::move(loader);
    mContext->loaderThread = mLoader->threadId();
}

std::unique_ptr<GpuTexture> GlGpu::uploadBlocks(PixelFormat format, Point size, ByteView blocks)
{
    // A software renderer would unpack DXT1 blocks again for every frame, at twice the cost of drawing the
    // backgrounds that they hold; the DXT5 ones hold figures and effects, far smaller on screen, whose
    // memory they quarter. Blocks are unpacked a strip at a time, so that a whole unpacked copy never lies
    // beside the texture.
    const bool isDxt5 = format == PixelFormat::Dxt5;
    if (isDxt5 ? !mTakesDxt5 : mIsSoftwareRenderer) {
        auto texture = makeImageTexture(mContext, size, 0, mTakesBgra);
        ByteReader in(blocks);
        for (int top = 0; top < size.y; top += BLOCK_STRIP_ROWS) {
            const int rows = std::min(BLOCK_STRIP_ROWS, size.y - top);
            const ByteView strip = in.bytes(blockBytes(format, size.x, rows));
            const Image pixels =
                isDxt5 ? Image::decodeDxt5({size.x, rows}, strip) : Image::decodeDxt1({size.x, rows}, strip);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size.x, rows, pixelFormat(*texture), GL_UNSIGNED_BYTE,
                            pixels.pixels.data());
        }
        checkUpload();
        return texture;
    }

    auto texture = std::make_unique<GlTexture>(mContext, size, 0);
    if (isDxt5)
        texture->keepDxt5();
    glCompressedTexImage2D(GL_TEXTURE_2D, 0,
                           isDxt5 ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_COMPRESSED_RGB_S3TC_DXT1_EXT,
                           size.x, size.y, 0, static_cast<GLsizei>(blocks.size()), blocks.data());
    const GLenum error = glGetError();
    // A GPU may name the formats and still refuse them, as one without S3TC may do with DXT5 under another
    // name.
    if (isDxt5 && error == GL_INVALID_ENUM) {
        mTakesDxt5 = false;
        return uploadBlocks(format, size, blocks);
    }
    checkUpload(error);
    return texture;
}

void GlGpu::retireTextures()
{
    std::vector<GLuint> retired;
    {
        const std::scoped_lock lock(mContext->retiredMutex);
        retired.swap(mContext->retired);
    }
    if (retired.empty())
        return;
    if (mLoader && mContext->loaderThread.load() != std::thread::id())
        mLoader->retire(std::move(retired));
    else
        glDeleteTextures(static_cast<GLsizei>(retired.size()), retired.data());
}

void GlGpu::present(const DrawList& frame)
{
    startLoader();
    retireTextures();
    mContext->texturesDeleted = false;
    const std::vector<Box>& changed = mChanges.update(frame);
    sendQuads(frame);
    // A layer's picture may be as large as the window: while there is one, the canvases make way for it.
    if (mChanges.hasLayers()) {
        release(mCanvas);
        release(mScaledBackdrop);
    }
    mCopiesScaledBackdrop = prepareBackdrop(frame);
    if (mWindowKeepsPixels) {
        if (mWindowHoldsLastFrame && mChanges.changedShare() <= MOST_REDRAWN)
            drawChanges(frame, changed, false);
        else
            drawWhole(frame, false);
        mWindowHoldsLastFrame = true;
    } else if (mChanges.changedShare() > MOST_REDRAWN || !prepareCanvas(mCanvas, frame.windowSize())) {
        mCanvasHoldsLastFrame = false;
        drawWhole(frame, false);
    } else {
        if (mCanvasHoldsLastFrame)
            drawChanges(frame, changed, true);
        else
            drawWhole(frame, true);
        mCanvasHoldsLastFrame = true;
        showCanvas(frame.windowSize());
    }
    dropLayersFrom(mNumLayersUsed);
    mSwap();
}

void GlGpu::clear(const DrawList& frame)
{
    // A software renderer clears every pixel of the window, which the backdrop would paint over at once;
    // a scaled backdrop holds the background too.
    if (frame.coversWindow())
        return;
    const auto channel = [&](int shift) {
        return static_cast<float>(frame.background() >> shift & 0xFF) / 255;
    };
    glClearColor(channel(16), channel(8), channel(0), 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlGpu::drawWhole(const DrawList& frame, bool intoCanvas)
{
    glBindFramebuffer(GL_FRAMEBUFFER, intoCanvas ? mCanvas.framebuffer : mWindow);
    drawUpsideDown(intoCanvas);
    glViewport(0, 0, frame.windowSize().x, frame.windowSize().y);
    if (!mCopiesScaledBackdrop)
        clear(frame);

    size_t depth = 0;
    mNumLayersUsed = 0;
    for (size_t i = 0; i < frame.batches().size(); ++i) {
        const DrawList::Batch& batch = frame.batches()[i];
        switch (batch.step) {
        case DrawList::Step::Draw:
        case DrawList::Step::Copy: drawBatch(i, frame, Box::ofSize({0, 0}, Vec2(frame.windowSize()))); break;
        case DrawList::Step::OpenLayer:
            openLayer(depth++, batch.area, frame.windowSize());
            mNumLayersUsed = std::max(mNumLayersUsed, depth);
            break;
        case DrawList::Step::CloseLayer: {
            const Layer& layer = mLayers[--depth];
            if (depth == 0) {
                glBindFramebuffer(GL_FRAMEBUFFER, intoCanvas ? mCanvas.framebuffer : mWindow);
                glViewport(0, 0, frame.windowSize().x, frame.windowSize().y);
            } else {
                aimAt(mLayers[depth - 1], frame.windowSize());
            }
            // Its area fills the corner of the layer where the layer's texture starts.
            draw(batch, frame.windowSize(), layer.texture.get(), layer.area.size() / Vec2(layer.size));
            break;
        }
        }
    }
}

void GlGpu::drawChanges(const DrawList& frame, const std::vector<Box>& changed, bool intoCanvas)
{
    glBindFramebuffer(GL_FRAMEBUFFER, intoCanvas ? mCanvas.framebuffer : mWindow);
    drawUpsideDown(intoCanvas);
    glViewport(0, 0, frame.windowSize().x, frame.windowSize().y);
    // A copy whose area is cut is drawn, and one amid draws waits for them: so the backdrop is copied into
    // every box first, with no scissor.
    const bool copiesFirst = copiesFirstBatch(frame);
    if (copiesFirst) {
        for (const Box& box : changed)
            drawBatch(0, frame, box);
    }
    glEnable(GL_SCISSOR_TEST);
    const std::vector<Box>& reached = mChanges.batchBounds();
    for (const Box& box : changed) {
        // The window's rows run from the bottom.
        const float bottom = intoCanvas ? box.minY : static_cast<float>(frame.windowSize().y) - box.maxY;
        glScissor(static_cast<GLint>(box.minX), static_cast<GLint>(bottom), static_cast<GLsizei>(box.width()),
                  static_cast<GLsizei>(box.height()));
        if (!copiesFirst)
            clear(frame);
        for (size_t i = copiesFirst ? 1 : 0; i < frame.batches().size(); ++i) {
            if (overlap(reached[i], box))
                drawPart(frame.batches()[i], frame.windowSize(), box);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    mNumLayersUsed = 0;
}

void GlGpu::drawPart(const DrawList::Batch& batch, Point windowSize, const Box& box)
{
    // Only from the first quad that reaches the box to the last: a software renderer shades every vertex of
    // a draw, however few of its pixels the scissor leaves.
    const std::vector<Box>& reached = mChanges.quadBounds();
    int first = batch.firstQuad;
    int last = batch.firstQuad + batch.numQuads - 1;
    while (first < last && !overlap(reached[first], box))
        ++first;
    while (last > first && !overlap(reached[last], box))
        --last;
    DrawList::Batch part = batch;
    part.firstQuad = first;
    part.numQuads = last - first + 1;
    draw(part, windowSize, batch.material.texture);
}

bool GlGpu::prepareCanvas(Canvas& canvas, Point windowSize)
{
    if (mCanvasRefused || static_cast<std::int64_t>(windowSize.x) * windowSize.y > MOST_CANVAS_PIXELS)
        return false;
    if (canvas.texture && canvas.size == windowSize)
        return true;
    if (canvas.framebuffer == 0)
        glGenFramebuffers(1, &canvas.framebuffer);
    // Deleted while its framebuffer is bound, the old picture goes at once, before the new one comes.
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer);
    canvas.texture.reset();
    // Of the window's order of bytes, so that it is copied there without a shader.
    auto texture = makeImageTexture(mContext, windowSize, 0, mTakesBgra);
    texture->deleteWhereItGoes();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->id(), 0);
    mCanvasRefused = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    canvas.texture = std::move(texture);
    canvas.size = windowSize;
    if (&canvas == &mCanvas)
        mCanvasHoldsLastFrame = false;
    if (mCanvasRefused)
        canvas.texture.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, mWindow);
    return !mCanvasRefused;
}

void GlGpu::release(Canvas& canvas)
{
    if (!canvas.texture)
        return;
    // Deleted while its framebuffer is bound, it goes at once.
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.framebuffer);
    canvas.texture.reset();
    canvas.size = {};
    glBindFramebuffer(GL_FRAMEBUFFER, mWindow);
    if (&canvas == &mCanvas)
        mCanvasHoldsLastFrame = false;
}

void GlGpu::drawUpsideDown(bool upsideDown)
{
    // The canvases are drawn upside down, their first row the window's top, for that is how a software
    // renderer keeps the window's rows: so they are copied into the window row for row. Turned over by the
    // shader alone, an edge that lies on the centres of a row of pixels, as a row of bubbles' may, would
    // take the row on its other side.
    if (mTurnsOver && upsideDown != mDrawsUpsideDown)
        glClipControlEXT(upsideDown ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
    mDrawsUpsideDown = upsideDown;
}

bool GlGpu::Backdrop::operator==(const Backdrop& other) const
{
    return texture == other.texture && std::memcmp(quad.data(), other.quad.data(), sizeof(quad)) == 0 &&
           background == other.background;
}

bool GlGpu::prepareBackdrop(const DrawList& frame)
{
    const DrawList::Batch* first = frame.batches().empty() ? nullptr : &frame.batches().front();
    if (!first || first->step != DrawList::Step::Draw || first->numQuads != 1 || first->material.blended ||
        !first->material.texture || mChanges.hasLayers()) {
        mLastBackdrop = {};
        release(mScaledBackdrop);
        return false;
    }
    const Backdrop backdrop{first->material.texture->serial(), frame.quads()[first->firstQuad],
                            frame.coversWindow() ? std::optional<Color>() : frame.background()};
    const bool isSteady = backdrop == mLastBackdrop;
    mLastBackdrop = backdrop;
    if (backdrop == mScaled && mScaledBackdrop.size == frame.windowSize())
        return true;
    // One that moves, as a map does while it is dragged, would be drawn twice.
    if (!isSteady) {
        release(mScaledBackdrop);
        return false;
    }
    if (!prepareCanvas(mScaledBackdrop, frame.windowSize()))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, mScaledBackdrop.framebuffer);
    glViewport(0, 0, frame.windowSize().x, frame.windowSize().y);
    clear(frame);
    drawUpsideDown(true);
    draw(*first, frame.windowSize(), first->material.texture);
    drawUpsideDown(false);
    glBindFramebuffer(GL_FRAMEBUFFER, mWindow);
    mScaled = backdrop;
    return true;
}

bool GlGpu::copiesFirstBatch(const DrawList& frame) const
{
    if (mCopiesScaledBackdrop)
        return true;
    const DrawList::Batch* first = frame.batches().empty() ? nullptr : &frame.batches().front();
    // Between textures and windows of one order of bytes, a copy takes no shader.
    return first && first->step == DrawList::Step::Copy &&
           static_cast<const GlTexture*>(first->material.texture)->keepsBgra();
}

void GlGpu::drawBatch(size_t index, const DrawList& frame, const Box& area)
{
    const DrawList::Batch& batch = frame.batches()[index];
    if (index != 0 || !copiesFirstBatch(frame)) {
        draw(batch, frame.windowSize(), batch.material.texture);
        return;
    }
    const auto* texture = static_cast<const GlTexture*>(mCopiesScaledBackdrop ? mScaledBackdrop.texture.get()
                                                                              : batch.material.texture);
    Vec2 from{0, 0};
    Box to = Box::ofSize({0, 0}, Vec2(frame.windowSize()));
    if (!mCopiesScaledBackdrop) {
        const DrawList::Quad& quad = frame.quads()[batch.firstQuad];
        from = glm::round(Vec2{quad[0].u, quad[0].v} * Vec2(texture->size()));
        to = Box::ofSize(glm::round(Vec2{quad[0].x, quad[0].y}),
                         glm::round(Vec2{quad[3].x - quad[0].x, quad[3].y - quad[0].y}));
    }
    const Box part = to.within(area);
    if (part.isEmpty())
        return;
    copy(texture->id(), Point(from + part.min() - to.min()), Point(part.min()), Point(part.size()),
         frame.windowSize());
}

void GlGpu::showCanvas(Point windowSize)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mCanvas.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mWindow);
    glBlitFramebuffer(0, 0, windowSize.x, windowSize.y, 0, windowSize.y, windowSize.x, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, mWindow);
    drawUpsideDown(false);
}

void GlGpu::skipFrame(bool freeDeleted)
{
    startLoader();
    retireTextures();
    if (!freeDeleted || !mContext->texturesDeleted.exchange(false))
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, mWindow);
    // Where nothing can be drawn yet, nothing has been either.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return;
    // A draw that samples no texture of the last frame, and whose pixels are all cut away. Without its
    // attributes it reads no vertex, whatever the buffer holds.
    glUseProgram(mPrograms[TEXTURED].id);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const Attribute attribute : {POSITION, UV, COLOR})
        glDisableVertexAttribArray(attribute);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    for (const Attribute attribute : {POSITION, UV, COLOR})
        glEnableVertexAttribArray(attribute);
}

void GlGpu::dropLayersFrom(size_t depth)
{
    // A fade needs its layer for a moment, and then for a long while nothing does.
    while (mLayers.size() > depth) {
        glDeleteFramebuffers(1, &mLayers.back().framebuffer);
        mLayers.pop_back();
    }
}

void GlGpu::openLayer(size_t depth, const Box& area, Point windowSize)
{
    Layer& layer = layerAt(depth, Point(area.size()), windowSize);
    layer.area = area;
    aimAt(layer, windowSize);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, static_cast<GLsizei>(area.width()), static_cast<GLsizei>(area.height()));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlGpu::aimAt(const Layer& layer, Point windowSize)
{
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    // Window pixels go where they would in the window, shifted so that the area's bottom left corner
    // lands on the layer's.
    glViewport(static_cast<GLint>(-layer.area.minX), static_cast<GLint>(layer.area.maxY) - windowSize.y,
               windowSize.x, windowSize.y);
}

GlGpu::Layer& GlGpu::layerAt(size_t depth, Point size, Point windowSize)
{
    if (depth == mLayers.size()) {
        Layer& added = mLayers.emplace_back();
        glGenFramebuffers(1, &added.framebuffer);
    }
    Layer& layer = mLayers[depth];
    if (size.x > layer.size.x || size.y > layer.size.y) {
        const auto grown = [](int needed, int had, int most) {
            return std::min(std::max((needed + LAYER_STEP - 1) / LAYER_STEP * LAYER_STEP, had), most);
        };
        layer.size = {grown(size.x, layer.size.x, windowSize.x), grown(size.y, layer.size.y, windowSize.y)};
        // Deleted while its framebuffer is bound, the old picture goes at once, before the new one comes.
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        layer.texture.reset();
        auto texture = std::make_unique<GlTexture>(mContext, layer.size, 0);
        texture->deleteWhereItGoes();
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, layer.size.x, layer.size.y);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->id(), 0);
        layer.texture = std::move(texture);
    }
    return layer;
}

void GlGpu::sendQuads(const DrawList& frame)
{
    const std::span quads(frame.quads());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size_bytes()), quads.data(), GL_STREAM_DRAW);
    if (quads.size() <= mNumIndexedQuads)
        return;

    mNumIndexedQuads = frame.quads().capacity();
    std::vector<GLuint> indices;
    for (GLuint first = 0; first < 4 * mNumIndexedQuads; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
}

void GlGpu::draw(const DrawList::Batch& batch, Point windowSize, const GpuTexture* texture, Vec2 uvScale)
{
    const DrawList::Material& material = batch.material;
    const Program& shader = program(shadingOf(batch, texture));
    glUseProgram(shader.id);
    // The window's rows run from the bottom.
    const float down = mDrawsUpsideDown && !mTurnsOver ? -1.0F : 1.0F;
    glUniform2f(shader.pixelToClip, 2.0F / static_cast<float>(windowSize.x),
                -down * 2.0F / static_cast<float>(windowSize.y));
    glUniform2f(shader.clipOrigin, -1.0F, down);
    glUniform2f(shader.uvScale, static_cast<float>(uvScale.x), static_cast<float>(uvScale.y));

    if (texture)
        static_cast<const GlTexture*>(texture)->bind();
    glBindSampler(0, mSamplers[static_cast<size_t>(material.filter)]);
    if (material.blended)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);

    glDrawElements(GL_TRIANGLES, batch.numQuads * INDICES_PER_QUAD, GL_UNSIGNED_INT,
                   bufferOffset(sizeof(GLuint) * INDICES_PER_QUAD * batch.firstQuad));
}

GlGpu::Shading GlGpu::shadingOf(const DrawList::Batch& batch, const GpuTexture* texture)
{
    if (!texture)
        return SOLID;
    if (static_cast<const GlTexture*>(texture)->keepsDxt5())
        return batch.tinted ? TINTED_DXT5 : TEXTURED_DXT5;
    return batch.tinted ? TINTED : TEXTURED;
}

void GlGpu::copy(unsigned texture, Point from, Point to, Point size, Point windowSize)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mCopySource);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // A texture's rows run from the picture's top, a window's from its bottom.
    const int top = mDrawsUpsideDown ? to.y : windowSize.y - to.y;
    const int bottom = mDrawsUpsideDown ? to.y + size.y : windowSize.y - to.y - size.y;
    glBlitFramebuffer(from.x, from.y, from.x + size.x, from.y + size.y, to.x, top, to.x + size.x, bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Left attached, a texture would live on after it was deleted.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mWindow);
}

std::string_view GlGpu::rendererName()
{
    // Null without a current context, or where the GPU cannot say.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

void GlGpu::slowLoader(std::chrono::milliseconds perTexture)
{
    mLoaderDelay = perTexture;
}

Image GlGpu::readPixels(Point size)
{
    // OpenGL gives the bytes R, G, B, A, and the bottom row first.
    Image upsideDown = Image::blank(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.pixels.data());

    Image image{.size = size, .opaque = true};
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x) {
            const std::uint32_t abgr = upsideDown.at({x, y});
            image.pixels.push_back(OPAQUE | (abgr & 0xFF) << 16 | (abgr & 0xFF00) | (abgr >> 16 & 0xFF));
        }
    }
    return image;
}

} // namespace plinkaroo
