#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>

namespace plinkaroo {

/// Sound through OpenAL. There is one at a time.
class OpenAlDevice final : public AudioDevice {
public:
    static constexpr int LOOPBACK_RATE = 44100;

    /// The system's sound card, or null when there is none.
    static std::unique_ptr<OpenAlDevice> open();
    /// A device that mixes only when mix() is called.
    static std::unique_ptr<OpenAlDevice> openLoopback();

    OpenAlDevice() = default;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;
    ~OpenAlDevice() override;

    void prepare(ByteView file) override;
    std::unique_ptr<Voice> start(ByteView file, const Playback& playback) override;

    /// The next stereo frames of a loopback device, left and right in turn.
    std::vector<float> mix(int numFrames);

private:
    // OpenAL Soft has named its opaque types differently over the years.
    static std::unique_ptr<OpenAlDevice> activate(void* device, const int* attributes);

    void* mDevice = nullptr;
    void* mContext = nullptr;
    std::map<const std::uint8_t*, unsigned> mBuffers; ///< by the file that they hold
};

} // namespace plinkaroo
