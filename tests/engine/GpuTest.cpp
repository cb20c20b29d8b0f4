/*
 * Draws and uploads through GlGpu on an offscreen context and reads the results back from OpenGL
 * itself. One group of tests covers textures made later: the loader thread starts with the second
 * frame and shares its textures with the test's context, and without it they are made on the
 * calling thread. Others count the live textures to follow the layers of a frame, or read pixels
 * to see what a frame has redrawn. The last ones compare compressed uploads with Image's own
 * decoders. All helpers that ask OpenGL need a current context.
 */
#include "engine/core/Error.h"
#include "engine/graphics/GlGpu.h"
#include "engine/platform/OffscreenContext.h"

#include <epoxy/gl.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace plinkaroo {
namespace {

using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// Those of the first names that the context gives out which are textures now.
std::vector<GLuint> liveTextures()
{
    // In ascending order, so tests take back() for the texture made last, which holds while new
    // names come after the live ones.
    std::vector<GLuint> names;
    for (GLuint name = 1; name <= 64; ++name) {
        if (glIsTexture(name))
            names.push_back(name);
    }
    return names;
}

/// The size of a texture's first level.
Point sizeOf(GLuint texture)
{
    // The texture stays bound afterwards.
    glBindTexture(GL_TEXTURE_2D, texture);
    Point size;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    return size;
}

/// What a texture holds, read back as R, G, B, A.
Image texelsOf(GLuint texture, Point size)
{
    // The offscreen context may draw into a framebuffer other than 0, so the current one is noted
    // and bound again at the end. Deleting the temporary one while it is bound would leave 0
    // instead.
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Image stored = Image::blank(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, stored.pixels.data());
    glDeleteFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    return stored;
}

/// An image's bytes are B, G, R, A.
std::vector<std::uint32_t> asRgba(std::vector<std::uint32_t> pixels)
{
    // Swaps the lowest byte with the third and leaves green and alpha: 0xFF112233 becomes
    // 0xFF332211. It makes an Image comparable with what texelsOf() reads.
    for (std::uint32_t& pixel : pixels)
        pixel = (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
    return pixels;
}

/// Tells which thread made it current, and may be refused there as some drivers refuse a second context.
class WatchedContext final : public SharedGlContext {
public:
    WatchedContext(std::unique_ptr<SharedGlContext> context, std::thread::id& usedOn, bool refused = false)
        : mContext(std::move(context)), mUsedOn(usedOn), mRefused(refused)
    {}
    bool makeCurrent() override
    {
        // Noted before the refusal, so a test can tell that the loader has tried.
        mUsedOn = std::this_thread::get_id();
        return !mRefused && mContext->makeCurrent();
    }
    void release() override { mContext->release(); }

private:
    std::unique_ptr<SharedGlContext> mContext;
    // Written from the loader's thread, so the variable must outlive the GPU; the tests declare it
    // first.
    std::thread::id& mUsedOn;
    bool mRefused;
};

/// Pixels or blocks as they come, for uploadLater().
template <typename Data>
std::future<Data> arrived(Data data)
{
    // The value is set before the future is handed out, so nobody has to wait for it.
    std::promise<Data> coming;
    coming.set_value(std::move(data));
    return coming.get_future();
}

/// Left to the thread that makes it, rather than made here by asking for it.
std::unique_ptr<GpuTexture> madeThere(PendingTexture texture)
{
    // Asks isReady() again and again because get() would make the texture on this thread. The
    // limit turns a loader that hangs into a failed test.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!texture.isReady() && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(texture.isReady()) << "the loader has not made a texture in 10 s";
    return texture.get();
}

/// No two of its pixels alike.
Image gradient(Point size)
{
    Image picture{.size = size, .opaque = true};
    // The product stays within the 24 color bits for up to 255 pixels: the last of 16 x 8 has i =
    // 127 and gives 0x7FFF7D. More pixels would spill into alpha.
    for (int i = 0; i < size.x * size.y; ++i)
        picture.pixels.push_back(OPAQUE | static_cast<std::uint32_t>(i * 0x010203));
    return picture;
}

TEST(Gpu, APictureUploadedLaterIsMadeOnAThreadOfItsOwnAfterTheFirstFrameAndArrivesWholeAndGoesThereToo)
{
    constexpr Point SIZE{16, 8};
    OffscreenContext context;
    context.setSize(SIZE);
    // A default id belongs to no thread, so it stands for a context that has not been made
    // current.
    std::thread::id loaderThread;
    GlGpu gpu(OffscreenContext::finish,
              [&] { return std::make_unique<WatchedContext>(context.makeShared(), loaderThread); });
    const auto later = [&](Image image) {
        return madeThere(gpu.uploadLater(arrived(std::move(image)), false));
    };

    const Image picture = gradient(SIZE);
    DrawList frame;
    frame.begin(SIZE, BLACK);
    gpu.present(frame);
    // Only one frame has been presented, so there is no loader yet and this thread makes the
    // texture.
    later(picture);
    EXPECT_EQ(loaderThread, std::thread::id()) << "during the first frame, here and now";

    // The second frame brings in the loader.
    gpu.present(frame);
    const std::vector<GLuint> before = liveTextures();
    auto texture = later(picture);
    ASSERT_TRUE(texture);
    EXPECT_NE(loaderThread, std::thread::id());
    EXPECT_NE(loaderThread, std::this_thread::get_id());
    const std::vector<GLuint> after = liveTextures();
    // Contexts that share have one set of texture names, which lets this thread count and read
    // what the loader made.
    ASSERT_THAT(after, SizeIs(before.size() + 1)) << "its name is this context's too";
    EXPECT_EQ(texelsOf(after.back(), SIZE).pixels, asRgba(picture.pixels));

    // Blocks are inflated and unpacked there too.
    const Bytes dxt1(SIZE.x * SIZE.y / 2, 0x5A);
    // A deferred future runs its function on the thread that first asks for the value, so this id
    // tells where the blocks were inflated.
    std::thread::id inflatedOn;
    const auto blockTexture =
        madeThere(gpu.uploadBlocksLater(PixelFormat::Dxt1, SIZE, std::async(std::launch::deferred, [&] {
                                            inflatedOn = std::this_thread::get_id();
                                            return dxt1;
                                        })));
    // Equal ids show that the loader asked for the blocks, not this thread when it queued them.
    EXPECT_EQ(inflatedOn, loaderThread);
    EXPECT_EQ(texelsOf(liveTextures().back(), SIZE).pixels, asRgba(Image::decodeDxt1(SIZE, dxt1).pixels));

    // One that goes here is deleted there, after the next frame, and before what is asked for after it.
    texture.reset();
    gpu.present(frame);
    // This upload is queued behind the deletion, so once it is ready the deletion has been done.
    // Without the wait, the next check would race with the loader.
    later(picture);
    EXPECT_FALSE(glIsTexture(after.back()));

    std::promise<Image> unreadable;
    unreadable.set_exception(std::make_exception_ptr(Error("an unreadable picture")));
    // The future holds an exception instead of a picture, and get() has to pass it on to whoever
    // wants the texture.
    EXPECT_THROW(gpu.uploadLater(unreadable.get_future(), false).get(), Error) << "its error is the future's";
}

TEST(Gpu, WhereTheLoaderCannotHaveItsContextTexturesAreMadeHereAtOnceAndArriveWhole)
{
    constexpr Point SIZE{16, 8};
    OffscreenContext context;
    context.setSize(SIZE);
    std::thread::id triedOn;
    GlGpu gpu(OffscreenContext::finish, [&] {
        return std::make_unique<WatchedContext>(context.makeShared(), triedOn, /*refused=*/true);
    });
    DrawList frame;
    frame.begin(SIZE, BLACK);
    gpu.present(frame);
    gpu.present(frame);
    // Comes straight after the second frame, so it relies on present() not returning before the
    // loader has tried.
    EXPECT_NE(triedOn, std::thread::id()) << "the loader tried";
    EXPECT_NE(triedOn, std::this_thread::get_id());

    const std::vector<GLuint> before = liveTextures();
    // Neither waits nor polls: with no loader, the texture has to be ready when the call returns.
    PendingTexture picture = gpu.uploadLater(arrived(gradient(SIZE)), false);
    EXPECT_TRUE(picture.isReady()) << "made at once, as by a GPU without a loader";
    auto texture = picture.get();
    const std::vector<GLuint> after = liveTextures();
    ASSERT_THAT(after, SizeIs(before.size() + 1));
    EXPECT_EQ(texelsOf(after.back(), SIZE).pixels, asRgba(gradient(SIZE).pixels));

    // Unpacked, as a software renderer needs them.
    const Bytes dxt1(SIZE.x * SIZE.y / 2, 0x5A);
    // Compared with the software decoder, so the result must be the same texels whichever way the
    // blocks reach the GPU.
    const auto blocks = gpu.uploadBlocksLater(PixelFormat::Dxt1, SIZE, arrived(dxt1)).get();
    EXPECT_EQ(texelsOf(liveTextures().back(), SIZE).pixels, asRgba(Image::decodeDxt1(SIZE, dxt1).pixels));

    texture.reset();
    // One frame is enough here, as there is no other thread to wait for.
    gpu.present(frame);
    EXPECT_FALSE(glIsTexture(after.back())) << "deleted here";

    // What a thread without a context asks of OpenGL is answered with nothing.
    EXPECT_THAT(GlGpu::rendererName(), Not(IsEmpty()));
    // Starts as something other than empty, so an empty result must come from the call. The join()
    // makes it readable here.
    std::string nameWithoutContext = "?";
    std::thread([&] { nameWithoutContext = GlGpu::rendererName(); }).join();
    EXPECT_THAT(nameWithoutContext, IsEmpty());
}

TEST(Gpu, ATextureThatIsWaitedForIsMadeAtOnceAndNotBehindThoseQueuedBeforeIt)
{
    constexpr Point SIZE{16, 8};
    constexpr int NUM_QUEUED = 4;
    OffscreenContext context;
    context.setSize(SIZE);
    std::thread::id loaderThread;
    GlGpu gpu(OffscreenContext::finish,
              [&] { return std::make_unique<WatchedContext>(context.makeShared(), loaderThread); });
    // Long enough that the loader makes at most one of those queued while this thread waits for the last.
    gpu.slowLoader(std::chrono::seconds(1));
    DrawList frame;
    frame.begin(SIZE, BLACK);
    gpu.present(frame);
    // The second frame starts the loader, so the uploads below are queued rather than made at
    // once.
    gpu.present(frame);

    std::vector<PendingTexture> queued;
    for (int i = 0; i < NUM_QUEUED; ++i)
        queued.push_back(gpu.uploadLater(arrived(gradient({4, 4})), false));
    const std::vector<GLuint> before = liveTextures();
    // Calling get() straight away, without madeThere(), is the point: it must not wait for the
    // four queued before.
    const auto needed = gpu.uploadLater(arrived(gradient(SIZE)), false).get();
    ASSERT_TRUE(needed);
    // The loader may have finished one in the meantime, so at least 3 of the 4 must still be
    // waiting.
    EXPECT_GE(std::ranges::count_if(queued, [](const PendingTexture& texture) { return !texture.isReady(); }),
              NUM_QUEUED - 1);
    const std::vector<GLuint> after = liveTextures();
    ASSERT_THAT(after, SizeIs(before.size() + 1));
    EXPECT_EQ(texelsOf(after.back(), SIZE).pixels, asRgba(gradient(SIZE).pixels));
}

TEST(Gpu, ALayerHoldsLittleMoreThanWhatItFadesAndGoesWithItWhileTheContextStays)
{
    constexpr Point SIZE{300, 300};
    OffscreenContext context;
    context.setSize(SIZE);
    // Held by pointer so that it can be destroyed while the context stays current for the last
    // check.
    auto gpu = std::make_unique<GlGpu>(OffscreenContext::finish);

    // Two nested layers round a quad that grows from frame to frame, as a dialog does while it fades in.
    DrawList frame;
    const auto present = [&](Vec2 size) {
        frame.begin(SIZE, BLACK);
        frame.openLayer();
        frame.openLayer();
        // The two axes stretch a unit quad to the given size, and the offset puts its corner at
        // (20, 12).
        frame.add(0xFF0000, {.xAxis = {size.x, 0}, .yAxis = {0, size.y}, .offset = {20, 12}}, {});
        frame.closeLayer(0.5);
        frame.closeLayer(0.5);
        gpu->present(frame);
    };
    present({24, 30});
    const std::vector<GLuint> layers = liveTextures();
    ASSERT_THAT(layers, SizeIs(2)) << "a layer for each depth";
    for (const GLuint layer : layers) {
        // Big enough for the quad of 24 x 30, yet less than half the window of 300 each way.
        const Point size = sizeOf(layer);
        EXPECT_TRUE(size.x >= 24 && size.y >= 30 && size.x < SIZE.x / 2 && size.y < SIZE.y / 2)
            << size.x << " x " << size.y;
    }
    present({30, 36});
    // The same names mean that no texture was made anew for 30 x 36.
    EXPECT_EQ(liveTextures(), layers) << "kept while what it fades grows a little";

    // At 44 x 52 the quad covers columns 20 to 63 and rows 12 to 63, so the points below lie just
    // inside and just outside its edges.
    present({44, 52});
    const Image shot = GlGpu::readPixels(SIZE);
    // Two layers at 0.5 leave a quarter: 0xFF becomes 0x80 and then 0x40.
    for (const Point& inside : {Point{20, 12}, Point{63, 12}, Point{20, 63}, Point{63, 63}})
        EXPECT_EQ(shot.at(inside) & 0xFFFFFF, 0x400000) << "at a quarter: " << inside.x << ", " << inside.y;
    for (const Point& outside : {Point{19, 20}, Point{64, 20}, Point{30, 11}, Point{30, 64}})
        EXPECT_EQ(shot.at(outside) & 0xFFFFFF, 0) << outside.x << ", " << outside.y;

    // The context is still current, so the textures can go only because the GPU deletes them.
    gpu.reset();
    EXPECT_THAT(liveTextures(), IsEmpty());
}

TEST(Gpu, WhatAFrameLeavesUncoveredShowsTheBackgroundAndNeverTheFrameBefore)
{
    constexpr Point SIZE{64, 64};
    constexpr Color RED = 0xFF0000;
    constexpr Color BLUE = 0x0000FF;
    const struct {
        const char* frame;
        // At 63.4 the quad ends before 63.5, the center of the last column, so that column keeps
        // the background.
        double width;
        double alpha;
        // For the faded quad, half of red over blue gives 0x80 and 0x7F. Red left from the frame
        // before would raise the first part.
        Color pixelAtRightEdge;
    } cases[] = {
        {"covered whole", 64, 1, 0xFF0000},
        {"short of the last column", 63.4, 1, 0x0000FF},
        {"covered by a faded quad", 64, 0.5, 0x80007F},
    };

    OffscreenContext context;
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);
    // One list for every frame, as the game keeps one.
    DrawList frame;
    for (const auto& [name, width, alpha, pixelAtRightEdge] : cases) {
        // The cases run in this order on one GPU and one list, so that the second meets a window
        // filled with red.
        frame.begin(SIZE, BLUE);
        frame.add(RED, {.xAxis = {width, 0}, .yAxis = {0, 64}}, {.alpha = alpha});
        gpu.present(frame);
        // Each frame starts over the red of the one before.
        EXPECT_EQ(GlGpu::readPixels(SIZE).at({63, 10}) & 0xFFFFFF, pixelAtRightEdge) << name;
    }
}

TEST(Gpu, AWindowThatKeepsItsPixelsIsDrawnWhereTheFrameChangedAndWholeOnANewSurface)
{
    constexpr Point SIZE{64, 64};
    constexpr Color RED = 0xFF0000;
    constexpr Color BLUE = 0x0000FF;
    OffscreenContext context;
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);
    gpu.windowKeepsPixels(true);
    DrawList frame;
    const auto present = [&](double left) {
        frame.begin(SIZE, BLUE);
        frame.add(RED, {.xAxis = {8, 0}, .yAxis = {0, 8}, .offset = {left, 0}}, {});
        gpu.present(frame);
    };
    // What is left of an earlier frame, or of nothing, as a new surface holds.
    const auto spoil = [] {
        // Green occurs in no frame, so wherever it shows afterwards nothing has been drawn.
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };

    present(0);
    spoil();
    present(10);
    // Only where the square was and is.
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({40, 40}) & 0xFFFFFF, 0x00FF00U);
    // The square has moved from columns 0 to 7 to columns 10 to 17. Its old place must get the
    // background back, and (12, 4) the new red.
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({4, 4}) & 0xFFFFFF, BLUE);
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({12, 4}) & 0xFFFFFF, RED);

    spoil();
    // Saying it again announces a new surface, whose pixels cannot be relied on, so the next frame
    // has to be drawn whole.
    gpu.windowKeepsPixels(true);
    present(20);
    // The same point stayed green after the partial frame above.
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({40, 40}) & 0xFFFFFF, BLUE);
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({24, 4}) & 0xFFFFFF, RED);
}

TEST(Gpu, ALayerGoesOnceAFrameDrawsWithoutIt)
{
    constexpr Point SIZE{64, 64};
    OffscreenContext context;
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);

    DrawList frame;
    const auto present = [&](int depth) {
        frame.begin(SIZE, BLACK);
        for (int i = 0; i < depth; ++i)
            frame.openLayer();
        // The same quad at each depth, so only the number of layers differs between frames.
        frame.add(0xFF0000, {.xAxis = {32, 0}, .yAxis = {0, 32}}, {});
        for (int i = 0; i < depth; ++i)
            frame.closeLayer(0.5);
        gpu.present(frame);
    };
    // Two layers are kept for a second frame, the deeper one goes when one is enough, both are
    // gone at depth 0, and the last frame has to make one again. Nothing else here makes a
    // texture, so the count is that of the layers.
    for (const auto& [depth, numLayers] : {std::pair(2, 2), {2, 2}, {1, 1}, {0, 0}, {1, 1}}) {
        present(depth);
        EXPECT_THAT(liveTextures(), SizeIs(numLayers)) << "after a frame with " << depth << " layers";
    }
    // One layer at 0.5 turns 0xFF into 0x80.
    EXPECT_EQ(GlGpu::readPixels(SIZE).at({10, 10}) & 0xFF0000, 0x800000)
        << "a layer made anew draws as before";
}

TEST(Gpu, ADxt1PictureTallerThanAStripArrivesWhole)
{
    // 17 rows of blocks: more than one strip, and a short one at the end.
    constexpr Point SIZE{8, 68};
    OffscreenContext context;
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);

    std::vector<std::uint8_t> blocks;
    // Worked out from left to right: 8 / 4 * 68 / 4 is 34 blocks, two for each of the 17 rows.
    for (int block = 0; block < SIZE.x / 4 * SIZE.y / 4; ++block) {
        // The last block, 33, gives 231, so the shade stays within a byte and no two blocks are
        // alike. A block that lands in the wrong place therefore shows.
        const auto shade = static_cast<std::uint8_t>(block * 7);
        blocks.insert(blocks.end(), {shade, 0xF8, static_cast<std::uint8_t>(~shade), 0x07, 0x1B, 0xE4, 0x55,
                                     static_cast<std::uint8_t>(block)});
    }
    const auto texture = gpu.uploadBlocks(PixelFormat::Dxt1, SIZE, blocks);
    GLint id = 0;
    // uploadBlocks() leaves its texture bound, which is how the test learns its name.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    EXPECT_EQ(texelsOf(static_cast<GLuint>(id), SIZE).pixels, asRgba(Image::decodeDxt1(SIZE, blocks).pixels));

    // Leaves 271 of the 272 bytes that 34 blocks of 8 take up.
    blocks.pop_back();
    EXPECT_THROW(gpu.uploadBlocks(PixelFormat::Dxt1, SIZE, blocks), Error) << "a picture short of a byte";
}

TEST(Gpu, DxtFiveBlocksThatTheGpuNamesButRefusesArriveUnpacked)
{
    // Mesa then names them as the ANGLE extension, and refuses them. It reads this once, for its first
    // context.
    ::setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_texture_compression_s3tc", 1);
    constexpr Point SIZE{8, 8};
    OffscreenContext context;
    ::unsetenv("MESA_EXTENSION_OVERRIDE");
    // The override works only with Mesa and only before its first context, so elsewhere, or after
    // another test in the same process, the extensions may differ and there is nothing to check.
    if (epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") ||
        !epoxy_has_gl_extension("GL_ANGLE_texture_compression_dxt5"))
        GTEST_SKIP() << "this GPU offers DXT5 otherwise";
    context.setSize(SIZE);
    GlGpu gpu(OffscreenContext::finish);
    // The extension's name alone counts at first, as no upload has been tried yet.
    ASSERT_TRUE(gpu.takesDxt5());

    std::vector<std::uint8_t> blocks;
    // Four blocks of 4 x 4 pixels fill the 8 x 8 picture, at 16 bytes each.
    for (int block = 0; block < 4; ++block)
        blocks.insert(blocks.end(), {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x1F, 0xF8, 0x1F, 0xF8, 0, 0, 0, 0});
    const auto texture = gpu.uploadBlocks(PixelFormat::Dxt5, SIZE, blocks);
    // The refused upload has taught the GPU that it cannot take the format, though the picture
    // must arrive all the same.
    EXPECT_FALSE(gpu.takesDxt5());
    GLint id = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    EXPECT_EQ(texelsOf(static_cast<GLuint>(id), SIZE).pixels, asRgba(Image::decodeDxt5(SIZE, blocks).pixels));
}

} // namespace
} // namespace plinkaroo
