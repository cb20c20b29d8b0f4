#pragma once

#include "engine/graphics/GlGpu.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Platform.h"

#include <future>

struct SDL_Window;
union SDL_Event;

namespace plinkaroo {

/// A real window, or the whole screen of a phone or tablet.
class SdlPlatform final : public Platform {
public:
    struct Options {
        std::string title;
        /// Under the user's data folder.
        std::string dataFolder;
        Point minimumSize{1, 1};
        /// The window opens at this size, or in this shape as large as the display allows.
        Point preferredSize;
        /// Once the window is open, the sound device is opened on a thread of its own, for openAudio() to
        /// hand over. A window that only lends its GPU has no use for one.
        bool opensAudioAhead = false;
    };

    /// Throws an Error of one line when there is no display or no usable OpenGL.
    explicit SdlPlatform(const Options& options);

    /// The folder of the files() of such a window, made if it is missing. Needs no display.
    static std::string dataFolder(const Options& options);

    void setIcon(ByteView webP);

    const DeviceInfo& device() const override { return mDevice; }
    Point windowSize() const override { return mWindowSize; }
    double now() const override;
    std::int64_t millisecondsSinceEpoch() const override;
    std::uint32_t randomSeed() override;
    std::optional<Event> nextEvent(double timeout) override;
    Gpu* gpu() override { return mGpu.get(); }
    void releaseGpu() override;
    void showImage(const Image& image) override;
    std::unique_ptr<AudioDevice> openAudio() override;
    FileStore& files() override { return mFiles; }
    HttpClient& http() override { return mHttp; }
    void openLink(const std::string& url) override;

private:
    struct Library {
        Library();
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
        ~Library();
    };

    std::optional<Event> takeEvent(double timeout);
    std::optional<Event> translate(const SDL_Event& event);
    std::optional<Event> translateWindowEvent(int what);
    Vec2 toPixels(int x, int y) const;
    void measureWindow();
    /// Asks a surface that the window has not had before to keep its pixels across a swap, and tells the GPU
    /// whether it does. A phone's window gets a new one when the game comes back to the front.
    void keepPixelsOfNewSurface();

    /// First, so that a device that nobody took goes after the window does.
    std::future<std::unique_ptr<AudioDevice>> mAudio;
    Library mLibrary;
    DeviceInfo mDevice;
    DiskFileStore mFiles;
    CurlHttpClient mHttp;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> mWindow;
    std::unique_ptr<void, void (*)(void*)> mContext;
    std::unique_ptr<GlGpu> mGpu;
    Point mWindowSize;
    bool mFullScreen = false;
    bool mAsleep = false;
    void* mSurfaceAsked = nullptr;
};

} // namespace plinkaroo
