#pragma once

#include "engine/core/Bytes.h"

#include <memory>

namespace plinkaroo {

/// One sounding instance of an Ogg Vorbis file. It falls silent when it goes, which must be before
/// its device does.
class Voice {
public:
    virtual ~Voice() = default;

    /// Voices come from a pool, so that a sound in the middle of play allocates nothing.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    virtual void setGain(double gain) = 0;
    /// Call every tick. Answers false once the sound has played to its end.
    virtual bool update(double dt) = 0;
    /// Seconds into the file.
    virtual double position() const = 0;
};

class AudioDevice {
public:
    struct Playback {
        /// Decoded while it plays, and not kept. Only such a sound can loop or start past its beginning.
        bool streamed = false;
        bool loops = false;
        double from = 0;
        double gain = 1;
    };

    virtual ~AudioDevice() = default;

    /// Decodes a short sound ahead of its first start. The bytes must outlive the device.
    virtual void prepare(ByteView file) = 0;
    /// Null when the device has no voice left.
    virtual std::unique_ptr<Voice> start(ByteView file, const Playback& playback) = 0;
};

} // namespace plinkaroo
