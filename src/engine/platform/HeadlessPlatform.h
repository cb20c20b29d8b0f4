#pragma once

#include "engine/platform/FileStore.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"

namespace plinkaroo {

/// A device that exists only in memory. Its clock moves only while the main loop waits, so each
/// Runtime::frame() is exactly one tick, and the same seed and input give the same run.
class HeadlessPlatform final : public Platform {
public:
    struct Options {
        DeviceInfo device;
        Point windowSize{540, 960};
        std::uint32_t seed = 1;
        /// Really draws, off screen, for screenshot(). That is slow, see also `drawing`.
        bool rendering = false;
        /// When rendering: draws with this, a real window's, and not off screen.
        Gpu* borrowedGpu = nullptr;
        /// When rendering off screen: the picture keeps what was drawn into it from frame to frame, as a
        /// window may, and a frame is drawn there where it changed. Otherwise it goes through a canvas.
        bool keepsPixels = false;
        bool hasAudio = true;
        /// Share one between two platforms, and the second is a later run on the same device.
        std::shared_ptr<FileStore> files = std::make_shared<MemoryFileStore>();
        /// Without one, requests are noted and wait for answerRequest().
        std::shared_ptr<HttpClient> http;
        /// Without one, sounds are noted and take their time, unheard.
        std::function<std::unique_ptr<AudioDevice>()> openAudio;
    };

    /// A sound that was started.
    struct Playing {
        ByteView file;
        double gain = 1;
        double position = 0;
        bool over = false;
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(Options options);
    ~HeadlessPlatform() override;

    /// What the player and the system do. It reaches the game in the next frame.
    void post(const Event& event) { mEvents.push_back(event); }
    void press(Vec2 at, PointerButton button = PointerButton::Primary);
    void move(Vec2 to);
    void release(Vec2 at, PointerButton button = PointerButton::Primary);
    void pressKey(int keyCode);
    void resize(Point size);
    /// Lets real time pass, as in a stall.
    void skipTime(double seconds) { mNow += seconds; }
    /// Ends the oldest open request with a body, or with a failure.
    void answerRequest(std::optional<std::string> body);

    /// What the window shows: the last frame that was drawn, or the last image.
    Image screenshot();
    /// While it is off, a rendering platform skips its frames.
    bool drawing = true;
    /// Has a skipped frame free what the GPU keeps of deleted textures, as a drawn frame would: for a measure
    /// of memory, which would count them until the next drawn frame.
    bool skippedFramesFree = false;
    /// Frames handed to the GPU so far.
    int numFrames = 0;

    /// Every sound started so far, oldest first. A long run should clear it now and then.
    std::vector<std::shared_ptr<Playing>> sounds;
    std::vector<HttpRequest> requests;
    std::vector<std::string> openedLinks;

    const DeviceInfo& device() const override { return mOptions.device; }
    Point windowSize() const override { return mOptions.windowSize; }
    double now() const override { return mNow; }
    std::int64_t millisecondsSinceEpoch() const override;
    std::uint32_t randomSeed() override { return mOptions.seed; }
    std::optional<Event> nextEvent(double timeout) override;
    Gpu* gpu() override;
    void releaseGpu() override;
    void showImage(const Image& image) override { mShownImage = image; }
    std::unique_ptr<AudioDevice> openAudio() override;
    FileStore& files() override { return *mOptions.files; }
    HttpClient& http() override;
    void openLink(const std::string& url) override { openedLinks.push_back(url); }

private:
    class SkippingGpu;
    class ScriptedHttp;

    Options mOptions;
    double mNow = 0;
    std::vector<Event> mEvents;
    std::unique_ptr<SkippingGpu> mGpu;
    std::unique_ptr<ScriptedHttp> mScriptedHttp;
    Image mShownImage;
};

} // namespace plinkaroo
