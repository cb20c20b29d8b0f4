/*
 * Lets vorbisfile decode from a borrowed block of memory by giving it file-like callbacks. They
 * get the reader itself as their data source and share mPosition, so the reader must stay at its
 * address and the bytes must outlive it.
 */
#include "engine/audio/VorbisReader.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cstring>

namespace plinkaroo {

VorbisReader::VorbisReader(ByteView file) : mFile(file)
{
    if (ov_open_callbacks(this, &mVorbis, nullptr, 0, {readBytes, seekBytes, nullptr, tellBytes}) != 0)
        throw Error("not an Ogg Vorbis sound");
    mNumFrames = ov_pcm_total(&mVorbis, -1);
}

size_t VorbisReader::read(std::span<std::int16_t> samples)
{
    constexpr int LITTLE_ENDIAN_ORDER = 0;
    constexpr int SIGNED = 1;

    std::span<std::int16_t> rest = samples;
    // ov_read may give far less than was asked for, hence the loop.
    while (!rest.empty()) {
        const long numBytes =
            ov_read(&mVorbis, reinterpret_cast<char*>(rest.data()), static_cast<int>(rest.size_bytes()),
                    LITTLE_ENDIAN_ORDER, sizeof(std::int16_t), SIGNED, nullptr);
        if (numBytes <= 0)
            break;
        rest = rest.subspan(numBytes / sizeof(std::int16_t));
    }
    return samples.size() - rest.size();
}

size_t VorbisReader::readBytes(void* to, size_t size, size_t count, void* self)
{
    auto& reader = *static_cast<VorbisReader*>(self);
    const ByteView rest = reader.mFile.subspan(reader.mPosition);
    const size_t numBytes = std::min(size * count, rest.size());
    std::memcpy(to, rest.data(), numBytes);
    reader.mPosition += static_cast<std::int64_t>(numBytes);
    // Counts items rather than bytes, as fread does.
    return numBytes / size;
}

int VorbisReader::seekBytes(void* self, ogg_int64_t offset, int whence)
{
    auto& reader = *static_cast<VorbisReader*>(self);
    const std::int64_t end = std::ssize(reader.mFile);
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader.mPosition : end;
    // readBytes() relies on a position within the file for its subspan. In a file of 1000 bytes,
    // 10 past the end gives 1000.
    reader.mPosition = std::clamp<std::int64_t>(base + offset, 0, end);
    return 0;
}

long VorbisReader::tellBytes(void* self)
{
    return static_cast<VorbisReader*>(self)->mPosition;
}

} // namespace plinkaroo
