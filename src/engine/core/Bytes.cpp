/*
 * Converts between raw bytes and text, little-endian numbers, Base64 and zlib streams. Every
 * ByteReader access, seek() included, goes through ByteReader::bytes(), the one place that checks
 * bounds and moves forward. The views it hands out point into the input, which must outlive them.
 */
#include "engine/core/Bytes.h"

#include "engine/core/Error.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>

namespace plinkaroo {
namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string_view asText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

ByteView asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void ByteReader::seek(std::int64_t position)
{
    // Skipping from the start lets bytes() check the position. The very end is allowed, and a
    // failed seek leaves the reader at 0.
    mPosition = 0;
    bytes(position);
}

ByteView ByteReader::bytes(std::int64_t count)
{
    if (count < 0)
        throw Error("negative length or offset (" + std::to_string(count) + ")");
    // Compared with what is left, as adding the count to the position might overflow.
    if (static_cast<size_t>(count) > mBytes.size() - mPosition)
        throw Error("end of input");
    const ByteView taken = mBytes.subspan(mPosition, count);
    mPosition += count;
    return taken;
}

std::uint32_t ByteReader::number(int width)
{
    std::uint32_t value = 0;
    const ByteView digits = bytes(width);
    for (int i = 0; i < width; ++i)
        value |= std::uint32_t{digits[i]} << (8 * i);
    return value;
}

int ByteReader::uint8()
{
    return static_cast<int>(number(1));
}

int ByteReader::uint16()
{
    return static_cast<int>(number(2));
}

int ByteReader::int16()
{
    // The cast brings back the sign: FE FF reads as 65534 in uint16() but as -2 here.
    return static_cast<std::int16_t>(number(2));
}

int ByteReader::int32()
{
    return static_cast<std::int32_t>(number(4));
}

std::string ByteReader::text(std::int64_t count)
{
    return std::string(asText(bytes(count)));
}

void ByteWriter::number(int value, int width)
{
    for (int i = 0; i < width; ++i)
        mBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string encodeBase64(ByteView bytes)
{
    std::string text;
    std::uint32_t bits = 0;
    int numBits = 0;
    for (const std::uint8_t byte : bytes) {
        // Only the lowest numBits bits are still to be written; older ones drift off the top. The
        // byte 4D gives digit 19 (T), and its last two bits, filled up with zeros, give 16 (Q):
        // TQ==.
        bits = bits << 8 | byte;
        for (numBits += 8; numBits >= 6; numBits -= 6)
            text += BASE64_DIGITS[bits >> (numBits - 6) & 63];
    }
    if (numBits > 0)
        text += BASE64_DIGITS[bits << (6 - numBits) & 63];
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

Bytes decodeBase64(std::string_view text)
{
    while (text.ends_with('='))
        text.remove_suffix(1);

    Bytes bytes;
    std::uint32_t bits = 0;
    int numBits = 0;
    for (const char digit : text) {
        const size_t value = BASE64_DIGITS.find(digit);
        if (value == std::string_view::npos)
            throw Error("not Base64");
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        numBits += 6;
        // Bits left over at the end are the encoder's filling and are dropped: TQ== leaves four.
        if (numBits >= 8) {
            numBits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> numBits));
        }
    }
    return bytes;
}

Bytes deflateBytes(ByteView bytes)
{
    // The largest size the result can have, so one call is enough.
    uLongf size = compressBound(bytes.size());
    Bytes stream(size);
    if (compress2(stream.data(), &size, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
        throw Error("cannot deflate");
    stream.resize(size);
    return stream;
}

Bytes inflateBytes(ByteView stream)
{
    constexpr uInt CHUNK = 64 * 1024;

    z_stream zlib{.next_in = stream.data(), .avail_in = static_cast<uInt>(stream.size())};
    int status = inflateInit(&zlib);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&zlib, inflateEnd);

    Bytes bytes;
    while (status == Z_OK) {
        // Growing may move the buffer, so the output pointer is set anew each round. Input that
        // ends too soon makes inflate() report Z_BUF_ERROR, which ends the loop and throws.
        bytes.resize(zlib.total_out + CHUNK);
        zlib.next_out = bytes.data() + zlib.total_out;
        zlib.avail_out = CHUNK;
        status = inflate(&zlib, Z_NO_FLUSH);
    }
    if (status != Z_STREAM_END)
        throw Error(std::string("cannot inflate: ") + zError(status));
    bytes.resize(zlib.total_out);
    return bytes;
}

} // namespace plinkaroo
