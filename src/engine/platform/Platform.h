#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/graphics/Gpu.h"
#include "engine/input/Event.h"

#include <optional>
#include <string>

namespace plinkaroo {

class FileStore;
class HttpClient;

struct DeviceInfo {
    /// A phone or a tablet.
    bool isMobile = false;
    double dpi = 96;
    /// A two-letter code.
    std::string language = "en";
    GpuProfile gpuProfile = GpuProfile::Standard;
    bool isIos = false;
};

/// The one seam between the game and the world: a real window, or a test's stand-in for one.
class Platform {
public:
    virtual ~Platform() = default;

    virtual const DeviceInfo& device() const = 0;
    /// In pixels.
    virtual Point windowSize() const = 0;

    /// Seconds on a clock that never jumps.
    virtual double now() const = 0;
    virtual std::int64_t millisecondsSinceEpoch() const = 0;
    virtual std::uint32_t randomSeed() = 0;

    /// The next event, waiting up to that many seconds for one.
    virtual std::optional<Event> nextEvent(double timeout) = 0;

    /// Null when nothing is drawn, and after releaseGpu().
    virtual Gpu* gpu() = 0;
    virtual void releaseGpu() = 0;
    /// Fills the window with an image, without the GPU.
    virtual void showImage(const Image& image) = 0;

    /// Null when the device has no sound.
    virtual std::unique_ptr<AudioDevice> openAudio() = 0;
    virtual FileStore& files() = 0;
    virtual HttpClient& http() = 0;
    virtual void openLink(const std::string& url) = 0;
};

} // namespace plinkaroo
