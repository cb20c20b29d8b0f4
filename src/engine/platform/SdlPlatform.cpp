#include "engine/platform/SdlPlatform.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Error.h"

#include <SDL.h>
#include <webp/decode.h>
#define EGL_NO_X11
#include <epoxy/egl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <random>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace plinkaroo {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

template <typename T>
using SdlMemory = std::unique_ptr<T, decltype(&SDL_free)>;

template <typename T>
T* check(T* made, const std::string& trouble)
{
    if (!made)
        throw Error(trouble + ": " + SDL_GetError());
    return made;
}

/// Left alone, the GNU allocator learns to keep blocks as large as our pictures in its heap, where the
/// holes that they leave are never given back.
void keepPicturesOutOfTheHeap()
{
#ifdef __GLIBC__
    constexpr int LARGEST_HEAP_BLOCK = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
#endif
}

volatile std::sig_atomic_t hungUp = 0;

extern "C" void noteHangUp(int /*signal*/)
{
    hungUp = 1;
}

/// SDL turns SIGINT and SIGTERM into a request to quit; a terminal that closes asks the same.
void quitOnHangUp()
{
    struct sigaction action {};
    // Unless whoever started us wants it ignored.
    if (::sigaction(SIGHUP, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = noteHangUp;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGHUP, &action, nullptr);
}

/// Once for each hang-up.
bool takeHangUp()
{
    if (!hungUp)
        return false;
    hungUp = 0;
    return true;
}

bool usesVideoDriver(std::string_view name)
{
    return SDL_GetCurrentVideoDriver() == name;
}

DeviceInfo describeDevice()
{
    DeviceInfo device;
    const std::string_view system = SDL_GetPlatform();
    device.isIos = system == "iOS";
    device.isMobile = device.isIos || system == "Android";

    // A monitor's own figure is too often nonsense, so only a phone or tablet is asked.
    float dpi = 0;
    if (device.isMobile && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0)
        device.dpi = dpi;

    const SdlMemory<SDL_Locale> locales(SDL_GetPreferredLocales(), SDL_free);
    if (locales && locales->language)
        device.language = locales->language;
    return device;
}

Point openingSize(const SdlPlatform::Options& options)
{
    constexpr double TITLE_BAR_ALLOWANCE = 80;

    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return options.preferredSize;
    const Vec2 room = Vec2(usable.w, usable.h - TITLE_BAR_ALLOWANCE) / Vec2(options.preferredSize);
    const Point size = Vec2(options.preferredSize) * std::min({room.x, room.y, 1.0});
    return {std::max(size.x, options.minimumSize.x), std::max(size.y, options.minimumSize.y)};
}

SDL_Window* openWindow(const SdlPlatform::Options& options, bool fullScreen)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const Point size = openingSize(options);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return check(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, flags),
                 "no usable OpenGL ES 3");
}

using HiddenWindow = std::unique_ptr<SDL_Window, void (*)(SDL_Window*)>;

/// A context in a hidden window of a pixel, which shares its textures with the context of the game's window.
/// Each window has a surface of its own, as two threads need.
class SdlSharedContext final : public SharedGlContext {
public:
    SdlSharedContext(HiddenWindow window, SDL_GLContext context)
        : mWindow(std::move(window)), mContext(context)
    {}
    SdlSharedContext(const SdlSharedContext&) = delete;
    SdlSharedContext& operator=(const SdlSharedContext&) = delete;
    ~SdlSharedContext() override { SDL_GL_DeleteContext(mContext); }

    bool makeCurrent() override { return SDL_GL_MakeCurrent(mWindow.get(), mContext) == 0; }
    void release() override { SDL_GL_MakeCurrent(mWindow.get(), nullptr); }

private:
    HiddenWindow mWindow;
    SDL_GLContext mContext;
};

/// Null where the driver gives no second context. Throws where the window's own cannot be made current
/// again, for then nothing can be drawn.
std::unique_ptr<SharedGlContext> makeSharedContext(SDL_Window* window, SDL_GLContext context)
{
    HiddenWindow hidden(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN),
                        SDL_DestroyWindow);
    if (!hidden)
        return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(hidden.get());
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making it made it current.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        const std::string reason = SDL_GetError();
        SDL_GL_DeleteContext(shared);
        throw Error("the window's OpenGL context cannot be made current again: " + reason);
    }
    if (!shared)
        return nullptr;
    return std::make_unique<SdlSharedContext>(std::move(hidden), shared);
}

/// Asks the window's surface, current on this thread, to keep what was drawn into it when it is swapped,
/// and tells whether it does. Without EGL, or where its driver says no, a swap may leave anything behind.
bool keepPixelsAcrossSwaps()
{
    if (!epoxy_has_egl())
        return false;
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint behaviour = EGL_BUFFER_DESTROYED;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
           behaviour == EGL_BUFFER_PRESERVED;
}

std::unique_ptr<AudioDevice> openSoundDevice()
{
    return OpenAlDevice::open();
}

Surface surfaceOver(const void* pixels, Point size)
{
    // SDL has one type for the surfaces it reads and those it writes.
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), size.x, size.y, 32, 4 * size.x,
                                               SDL_PIXELFORMAT_ARGB8888),
            SDL_FreeSurface};
}

} // namespace

SdlPlatform::Library::Library()
{
    keepPicturesOutOfTheHeap();

    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Where GLX finds no driver, Xlib ends the process; EGL says so and lets us explain.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Without this folder there is no Wayland, whose library would complain of that if it were tried.
    if (SDL_GetPlatform() == std::string_view("Linux") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw Error(std::string("no display: ") + SDL_GetError());
    quitOnHangUp();

    // Left to itself, SDL falls back on drawing where nobody can see it.
    if ((usesVideoDriver("offscreen") || usesVideoDriver("dummy")) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_Quit();
        throw Error("no display to open a window on");
    }
    // For showImage(), which is needed just when the GPU cannot be relied on.
    if (usesVideoDriver("x11"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlPlatform::Library::~Library()
{
    SDL_Quit();
}

SdlPlatform::SdlPlatform(const Options& options)
    : mDevice(describeDevice()),
      mFiles(dataFolder(options)),
      mWindow(openWindow(options, mDevice.isMobile), SDL_DestroyWindow),
      mContext(check(SDL_GL_CreateContext(mWindow.get()), "no usable OpenGL ES 3"), SDL_GL_DeleteContext),
      mGpu(std::make_unique<GlGpu>([this] { SDL_GL_SwapWindow(mWindow.get()); },
                                   [this] { return makeSharedContext(mWindow.get(), mContext.get()); }))
{
    SDL_SetWindowMinimumSize(mWindow.get(), options.minimumSize.x, options.minimumSize.y);
    SDL_GL_SetSwapInterval(1);
    keepPixelsOfNewSurface();
    SDL_StopTextInput();
    mDevice.gpuProfile = mGpu->profile();
    measureWindow();
    // Not before the window works, lest a machine without a display or sound hear of sound first.
    if (options.opensAudioAhead)
        mAudio = std::async(std::launch::async, openSoundDevice);
}

std::string SdlPlatform::dataFolder(const Options& options)
{
    const SdlMemory<char> path(check(SDL_GetPrefPath("", options.dataFolder.c_str()), "no data folder"),
                               SDL_free);
    return path.get();
}

void SdlPlatform::setIcon(ByteView webP)
{
    Point size;
    const std::unique_ptr<void, decltype(&WebPFree)> pixels(
        WebPDecodeBGRA(webP.data(), webP.size(), &size.x, &size.y), WebPFree);
    SDL_SetWindowIcon(mWindow.get(), surfaceOver(pixels.get(), size).get());
}

double SdlPlatform::now() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t SdlPlatform::millisecondsSinceEpoch() const
{
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

std::uint32_t SdlPlatform::randomSeed()
{
    return std::random_device()();
}

void SdlPlatform::keepPixelsOfNewSurface()
{
    if (!mGpu || !epoxy_has_egl() || eglGetCurrentSurface(EGL_DRAW) == mSurfaceAsked)
        return;
    mSurfaceAsked = eglGetCurrentSurface(EGL_DRAW);
    mGpu->windowKeepsPixels(keepPixelsAcrossSwaps());
}

std::optional<Event> SdlPlatform::nextEvent(double timeout)
{
    std::optional<Event> event = takeEvent(timeout);
    // SDL makes the window a new surface, where it needs one, as it takes events in.
    keepPixelsOfNewSurface();
    return event;
}

std::optional<Event> SdlPlatform::takeEvent(double timeout)
{
    if (takeHangUp())
        return Event{Event::Quit};
    // SDL has no event for this, but its flag changes along with the window's size.
    if (const bool fullScreen = SDL_GetWindowFlags(mWindow.get()) & SDL_WINDOW_FULLSCREEN;
        fullScreen != mFullScreen) {
        mFullScreen = fullScreen;
        return Event{fullScreen ? Event::FullScreenEntered : Event::FullScreenLeft};
    }

    const double deadline = now() + timeout;
    const auto millisecondsLeft = [&] {
        return static_cast<int>(std::ceil(std::max(0.0, deadline - now()) * 1000));
    };
    for (SDL_Event event; !hungUp && SDL_WaitEventTimeout(&event, millisecondsLeft());) {
        if (const std::optional<Event> ours = translate(event))
            return ours;
    }
    return takeHangUp() ? std::optional(Event{Event::Quit}) : std::nullopt;
}

std::optional<Event> SdlPlatform::translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: return Event{Event::Quit};
    case SDL_WINDOWEVENT:
        // The second context's hidden window has none to tell.
        if (event.window.windowID != SDL_GetWindowID(mWindow.get()))
            return std::nullopt;
        return translateWindowEvent(event.window.event);

    // SDL reports the first finger on a touch screen as the mouse.
    case SDL_MOUSEMOTION: return Event{Event::PointerMove, toPixels(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
            return std::nullopt;
        return Event{event.type == SDL_MOUSEBUTTONDOWN ? Event::PointerDown : Event::PointerUp,
                     toPixels(event.button.x, event.button.y),
                     event.button.button == SDL_BUTTON_LEFT ? PointerButton::Primary
                                                            : PointerButton::Secondary};

    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (event.key.repeat)
            return std::nullopt;
        return Event{.type = Event::KeyDown,
                     .keyCode = key == SDLK_ESCAPE || key == SDLK_AC_BACK ? KEY_BACK : key};
    }
    default: return std::nullopt;
    }
}

std::optional<Event> SdlPlatform::translateWindowEvent(int what)
{
    switch (what) {
    // SDL itself only quits when the last window closes, and the hidden one never does.
    case SDL_WINDOWEVENT_CLOSE: return Event{Event::Quit};
    case SDL_WINDOWEVENT_SIZE_CHANGED: measureWindow(); return Event{Event::Resized};
    case SDL_WINDOWEVENT_EXPOSED: return Event{Event::Exposed};
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Event{Event::Activated};
    case SDL_WINDOWEVENT_FOCUS_LOST: return Event{Event::Deactivated};
    case SDL_WINDOWEVENT_MINIMIZED:
        return std::exchange(mAsleep, true) ? std::nullopt : std::optional(Event{Event::Sleep});
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        return std::exchange(mAsleep, false) ? std::optional(Event{Event::Wake}) : std::nullopt;
    default: return std::nullopt;
    }
}

Vec2 SdlPlatform::toPixels(int x, int y) const
{
    Point sizeInPoints;
    SDL_GetWindowSize(mWindow.get(), &sizeInPoints.x, &sizeInPoints.y);
    return Vec2(x, y) * Vec2(mWindowSize) / Vec2(sizeInPoints);
}

void SdlPlatform::measureWindow()
{
    SDL_GetWindowSizeInPixels(mWindow.get(), &mWindowSize.x, &mWindowSize.y);
    mWindowSize = {std::max(mWindowSize.x, 1), std::max(mWindowSize.y, 1)};
}

void SdlPlatform::releaseGpu()
{
    mGpu.reset();
    mContext.reset();
}

void SdlPlatform::showImage(const Image& image)
{
    SDL_Surface* window = check(SDL_GetWindowSurface(mWindow.get()), "cannot draw into the window");
    SDL_BlitScaled(surfaceOver(image.pixels.data(), image.size).get(), nullptr, window, nullptr);
    SDL_UpdateWindowSurface(mWindow.get());
}

std::unique_ptr<AudioDevice> SdlPlatform::openAudio()
{
    return mAudio.valid() ? mAudio.get() : openSoundDevice();
}

void SdlPlatform::openLink(const std::string& url)
{
    SDL_OpenURL(url.c_str());
}

} // namespace plinkaroo
