#pragma once

#include "engine/core/Bytes.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace plinkaroo {

/// Decodes an Ogg Vorbis file in memory to interleaved 16-bit samples.
class VorbisReader {
public:
    explicit VorbisReader(ByteView file);
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;
    ~VorbisReader() { ov_clear(&mVorbis); }

    int channels() const { return mVorbis.vi->channels; }
    int rate() const { return static_cast<int>(mVorbis.vi->rate); }
    /// One frame is a sample for each channel.
    std::int64_t numFrames() const { return mNumFrames; }
    double seconds() const { return static_cast<double>(mNumFrames) / rate(); }

    void seek(std::int64_t frame) { ov_pcm_seek(&mVorbis, frame); }
    /// Gives the number of samples read, which falls short only at the end of the file.
    size_t read(std::span<std::int16_t> samples);

private:
    static size_t readBytes(void* to, size_t size, size_t count, void* self);
    static int seekBytes(void* self, ogg_int64_t offset, int whence);
    static long tellBytes(void* self);

    ByteView mFile;
    std::int64_t mPosition = 0;
    OggVorbis_File mVorbis{};
    std::int64_t mNumFrames = 0;
};

} // namespace plinkaroo
