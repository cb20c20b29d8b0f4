/*
 * Stands in for a device, with input, clock, sound and network all driven by the caller. Posted
 * events queue up until nextEvent() takes them, and time passes there once the queue is empty, or
 * through skipTime(). The helper classes hold references into the platform: sounds and requests
 * are logged in its public vectors, and the GPU wrapper reads its drawing switches and counts its
 * frames. So the platform has to outlive whatever it hands out.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/audio/VorbisReader.h"
#include "engine/core/Error.h"
#include "engine/graphics/GlGpu.h"
#include "engine/platform/OffscreenContext.h"

#include <cmath>
#include <deque>

namespace plinkaroo {
namespace {

/// The wall clock starts at noon on 1 January 2030.
constexpr std::int64_t START_MILLISECONDS = 1'893'499'200'000;

using Playing = HeadlessPlatform::Playing;

// The context is declared first, so that it is current before the GlGpu is made and is still there
// when that is destroyed.
struct Offscreen {
    OffscreenContext context;
    GlGpu gpu{OffscreenContext::finish};
};

class UnheardVoice final : public Voice {
public:
    UnheardVoice(std::shared_ptr<Playing> playing, double length, bool loops)
        : mPlaying(std::move(playing)), mLength(length), mLoops(loops)
    {}
    UnheardVoice(const UnheardVoice&) = delete;
    UnheardVoice& operator=(const UnheardVoice&) = delete;
    // The log shares the entry, so it can still be read after the voice is gone.
    ~UnheardVoice() override { mPlaying->over = true; }

    void setGain(double gain) override { mPlaying->gain = gain; }
    double position() const override { return mPlaying->position; }

    bool update(double dt) override
    {
        // A loop of 2 seconds at 1.9 goes on to 0.1 after a step of 0.2, and so never ends.
        // Without looping the position reaches 2.1, and the voice reports its end.
        mPlaying->position = mLoops ? std::fmod(position() + dt, mLength) : position() + dt;
        return position() < mLength;
    }

private:
    std::shared_ptr<Playing> mPlaying;
    double mLength;
    bool mLoops;
};

class UnheardAudio final : public AudioDevice {
public:
    explicit UnheardAudio(std::vector<std::shared_ptr<Playing>>& log) : mLog(log) {}

    void prepare(ByteView /*file*/) override {}

    std::unique_ptr<Voice> start(ByteView file, const Playback& playback) override
    {
        // A new key starts at 0, so a file is decoded for its length at its first start and not
        // again. The key is the address of the bytes, which must therefore stay in place while the
        // device lives.
        double& length = mLengths[file.data()];
        if (length == 0)
            length = VorbisReader(file).seconds();
        mLog.push_back(std::make_shared<Playing>(Playing{file, playback.gain, playback.from}));
        return std::make_unique<UnheardVoice>(mLog.back(), length, playback.loops);
    }

private:
    std::vector<std::shared_ptr<Playing>>& mLog;
    std::map<const std::uint8_t*, double> mLengths;
};

} // namespace

class HeadlessPlatform::SkippingGpu final : public Gpu {
public:
    SkippingGpu(HeadlessPlatform& owner, Gpu* borrowed, bool keepsPixels)
        : mOwner(owner), mGpu(borrowed ? *borrowed : mOffscreen.emplace().gpu)
    {
        if (mOffscreen && keepsPixels)
            mOffscreen->gpu.windowKeepsPixels(true);
    }

    std::unique_ptr<GpuTexture> upload(const Image& image, bool mipmaps) override
    {
        return mGpu.upload(image, mipmaps);
    }
    std::unique_ptr<GpuTexture> uploadBlocks(PixelFormat format, Point size, ByteView blocks) override
    {
        return mGpu.uploadBlocks(format, size, blocks);
    }
    PendingTexture uploadLater(std::future<Image> pixels, bool mipmaps) override
    {
        return mGpu.uploadLater(std::move(pixels), mipmaps);
    }
    PendingTexture uploadBlocksLater(PixelFormat format, Point size, std::future<Bytes> blocks) override
    {
        return mGpu.uploadBlocksLater(format, size, std::move(blocks));
    }
    void skipFrame(bool freeDeleted) override { mGpu.skipFrame(freeDeleted); }

    void present(const DrawList& frame) override
    {
        // Skipped frames count too.
        ++mOwner.numFrames;
        if (!mOwner.drawing) {
            mGpu.skipFrame(mOwner.skippedFramesFree);
            return;
        }
        // The target needs its size before anything is drawn into it. A borrowed GPU has its own.
        if (mOffscreen)
            mOffscreen->context.setSize(frame.windowSize());
        mGpu.present(frame);
    }

    // Throws when the GPU is borrowed, as there is no off-screen picture to read.
    Image lastFrame() const { return GlGpu::readPixels(mOffscreen.value().context.size()); }

private:
    HeadlessPlatform& mOwner;
    // Must stay above mGpu, whose initialiser fills it: members are initialised in the order of
    // their declaration.
    std::optional<Offscreen> mOffscreen;
    Gpu& mGpu;
};

class HeadlessPlatform::ScriptedHttp final : public HttpClient {
public:
    explicit ScriptedHttp(std::vector<HttpRequest>& log) : mLog(log) {}

    Connection send(HttpRequest request, Handler handler) override
    {
        mLog.push_back(std::move(request));
        auto shared = std::make_shared<Handler>(std::move(handler));
        // Only the caller's connection owns the handler. Once that is dropped, the weak pointer
        // here expires and poll() passes over it.
        mOpen.push_back(shared);
        return shared;
    }

    void answer(std::optional<std::string> body)
    {
        // Answers pair with requests by position, and an abandoned request keeps its place. With
        // two requests open and one answer waiting, one more is accepted and a third is refused.
        require(mAnswers.size() < mOpen.size(), "no request is open");
        mAnswers.push_back(std::move(body));
    }

    void poll() override
    {
        for (; !mAnswers.empty(); mAnswers.pop_front(), mOpen.pop_front()) {
            // The lock keeps the handler alive during its call, even if it drops its own
            // connection.
            if (const auto handler = mOpen.front().lock())
                (*handler)(mAnswers.front());
        }
    }

private:
    std::vector<HttpRequest>& mLog;
    std::deque<std::weak_ptr<Handler>> mOpen;
    std::deque<std::optional<std::string>> mAnswers;
};

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(Options options)
    : mOptions(std::move(options)),
      mGpu(mOptions.rendering
               ? std::make_unique<SkippingGpu>(*this, mOptions.borrowedGpu, mOptions.keepsPixels)
               : nullptr),
      mScriptedHttp(std::make_unique<ScriptedHttp>(requests))
{
    constexpr size_t USUAL_MAX_EVENTS = 16;
    mEvents.reserve(USUAL_MAX_EVENTS);
}

// Defined here because the header only declares the two nested classes, and unique_ptr needs them
// complete to delete them.
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::press(Vec2 at, PointerButton button)
{
    post({Event::PointerDown, at, button});
}

void HeadlessPlatform::move(Vec2 to)
{
    post({Event::PointerMove, to});
}

void HeadlessPlatform::release(Vec2 at, PointerButton button)
{
    post({Event::PointerUp, at, button});
}

void HeadlessPlatform::pressKey(int keyCode)
{
    post({.type = Event::KeyDown, .keyCode = keyCode});
}

void HeadlessPlatform::resize(Point size)
{
    // windowSize() changes at once, before the game has taken the event.
    mOptions.windowSize = size;
    post({Event::Resized});
}

void HeadlessPlatform::answerRequest(std::optional<std::string> body)
{
    mScriptedHttp->answer(std::move(body));
}

Image HeadlessPlatform::screenshot()
{
    // After releaseGpu() this too falls back on the image from showImage().
    return mGpu ? mGpu->lastFrame() : mShownImage;
}

std::int64_t HeadlessPlatform::millisecondsSinceEpoch() const
{
    return START_MILLISECONDS + std::llround(mNow * 1000);
}

std::optional<Event> HeadlessPlatform::nextEvent(double timeout)
{
    // With one event queued, a first call returns it at the same time of day; a second call with a
    // timeout of 0.5 finds nothing and moves the clock by the full 0.5 seconds.
    if (mEvents.empty()) {
        mNow += timeout;
        return std::nullopt;
    }
    const Event event = mEvents.front();
    mEvents.erase(mEvents.begin());
    return event;
}

Gpu* HeadlessPlatform::gpu()
{
    return mGpu.get();
}

void HeadlessPlatform::releaseGpu()
{
    mGpu.reset();
}

std::unique_ptr<AudioDevice> HeadlessPlatform::openAudio()
{
    if (!mOptions.hasAudio)
        return nullptr;
    return mOptions.openAudio ? mOptions.openAudio() : std::make_unique<UnheardAudio>(sounds);
}

HttpClient& HeadlessPlatform::http()
{
    // A client from the options bypasses the scripted one, which then notes no requests and has
    // none to answer.
    return mOptions.http ? *mOptions.http : *mScriptedHttp;
}

} // namespace plinkaroo
