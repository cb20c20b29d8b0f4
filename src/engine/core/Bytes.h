#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

std::string_view asText(ByteView bytes);
ByteView asBytes(std::string_view text);

/// Reads little-endian values from borrowed bytes. Whatever would lie outside them, a negative
/// count or position included, throws an Error.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : mBytes(bytes) {}

    void seek(std::int64_t position);

    int uint8();
    int uint16();
    int int16();
    int int32();
    ByteView bytes(std::int64_t count);
    std::string text(std::int64_t count);

private:
    std::uint32_t number(int width);

    ByteView mBytes;
    size_t mPosition = 0;
};

/// Writes what a ByteReader reads. Numbers are cut to their width.
class ByteWriter {
public:
    void uint8(int value) { number(value, 1); }
    void int16(int value) { number(value, 2); }
    void int32(int value) { number(value, 4); }
    void bytes(ByteView bytes) { mBytes.insert(mBytes.end(), bytes.begin(), bytes.end()); }
    void text(std::string_view text) { bytes(asBytes(text)); }

    const Bytes& written() const { return mBytes; }

private:
    void number(int value, int width);

    Bytes mBytes;
};

/// Standard Base64 with padding. Decoding throws an Error on anything else.
std::string encodeBase64(ByteView bytes);
Bytes decodeBase64(std::string_view text);

/// One zlib stream. Inflating throws an Error when it is damaged or cut short.
Bytes deflateBytes(ByteView bytes);
Bytes inflateBytes(ByteView stream);

} // namespace plinkaroo
