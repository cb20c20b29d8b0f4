#include "engine/graphics/Image.h"

#include "engine/core/Error.h"

#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <bit>

namespace plinkaroo {

static_assert(std::endian::native == std::endian::little, "0xAARRGGBB is taken to be the bytes B, G, R, A");

namespace {

constexpr int SIDE = 4;

/// The four colours of a DXT1 block: its two RGB565 ends, and two between them. The colour of a DXT5 block
/// always has four, where a DXT1 block whose first end is not the greater has three and black.
std::array<std::uint32_t, 4> dxtPalette(int first, int second, bool alwaysFour)
{
    const auto mix = [=](int weight, int total) {
        const auto channel = [=](int shift, int mask) {
            const int sum = (first >> shift & mask) * (total - weight) + (second >> shift & mask) * weight;
            return static_cast<std::uint32_t>((sum * 255 + mask * total / 2) / (mask * total));
        };
        return OPAQUE | channel(11, 31) << 16 | channel(5, 63) << 8 | channel(0, 31);
    };
    if (first > second || alwaysFour)
        return {mix(0, 1), mix(1, 1), mix(1, 3), mix(2, 3)};
    return {mix(0, 1), mix(1, 1), mix(1, 2), OPAQUE | BLACK};
}

/// The eight alphas of a DXT5 block: its two ends, and six between them or four and the two extremes.
std::array<std::uint32_t, 8> alphaPalette(int first, int second)
{
    std::array<std::uint32_t, 8> alphas{static_cast<std::uint32_t>(first),
                                        static_cast<std::uint32_t>(second)};
    const int steps = first > second ? 7 : 5;
    for (int i = 1; i < steps; ++i)
        alphas[i + 1] = static_cast<std::uint32_t>(((steps - i) * first + i * second + steps / 2) / steps);
    if (steps == 5)
        alphas[7] = 255;
    return alphas;
}

/// Calls `put(x, y, index)` for each pixel of a block with its colour's index into the palette.
template <typename Put>
void eachColourIndex(ByteView indices, Put put)
{
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x)
            put(x, y, indices[y] >> (2 * x) & 3);
    }
}

/// Calls `decodeBlock(block, pixel)` for each block of `blockSize` bytes, where `pixel(x, y)` is in the
/// block.
template <typename DecodeBlock>
Image decodeBlocks(Point size, ByteView blocks, int blockSize, DecodeBlock decodeBlock)
{
    require(size.x % SIDE == 0 && size.y % SIDE == 0, "a picture of blocks is made of whole blocks");
    Image image = Image::blank(size);
    ByteReader in(blocks);
    for (int top = 0; top < size.y; top += SIDE) {
        for (int left = 0; left < size.x; left += SIDE) {
            decodeBlock(in.bytes(blockSize), [&](int x, int y) -> std::uint32_t& {
                return image.pixels[static_cast<size_t>(top + y) * size.x + left + x];
            });
        }
    }
    return image;
}

} // namespace

Image Image::decodeDxt1(Point size, ByteView blocks)
{
    Image image = decodeBlocks(size, blocks, 8, [](ByteView block, auto pixel) {
        const auto palette = dxtPalette(block[0] | block[1] << 8, block[2] | block[3] << 8, false);
        eachColourIndex(block.subspan(4), [&](int x, int y, int index) { pixel(x, y) = palette[index]; });
    });
    image.opaque = true;
    return image;
}

Image Image::decodeDxt5(Point size, ByteView blocks)
{
    return decodeBlocks(size, blocks, 16, [](ByteView block, auto pixel) {
        const auto alphas = alphaPalette(block[0], block[1]);
        std::uint64_t alphaIndices = 0;
        for (int i = 0; i < 6; ++i)
            alphaIndices |= std::uint64_t{block[2 + i]} << (8 * i);
        const auto palette = dxtPalette(block[8] | block[9] << 8, block[10] | block[11] << 8, true);
        eachColourIndex(block.subspan(12), [&](int x, int y, int index) {
            const std::uint32_t alpha = alphas[alphaIndices >> (3 * (y * SIDE + x)) & 7];
            const std::uint32_t colour = palette[index];
            std::uint32_t held = alpha << 24;
            for (const int shift : {0, 8, 16})
                held |= std::min(colour >> shift & 0xFF, alpha) << shift;
            pixel(x, y) = held;
        });
    });
}

Point Image::sizeOfBlocks(ByteView file)
{
    ByteReader header(file);
    const int width = header.uint16();
    return {width, header.uint16()};
}

Bytes Image::blocksOf(ByteView file)
{
    return inflateBytes(file.subspan(std::min(file.size(), 2 * sizeof(std::uint16_t))));
}

Image Image::blank(Point size)
{
    return {size, std::vector<std::uint32_t>(static_cast<size_t>(size.x) * size.y)};
}

Image Image::halved() const
{
    // Every other channel, so that two can be summed at once without running into each other.
    constexpr std::uint32_t LANES = 0x00FF00FF;
    constexpr std::uint32_t ROUNDING = 0x00020002;

    Image half = blank(size / 2);
    auto out = half.pixels.begin();
    for (int y = 0; y + 1 < size.y; y += 2) {
        for (int x = 0; x + 1 < size.x; x += 2) {
            const auto mean = [&](int shift) {
                const auto lanes = [&](int dx, int dy) { return at({x + dx, y + dy}) >> shift & LANES; };
                return ((lanes(0, 0) + lanes(1, 0) + lanes(0, 1) + lanes(1, 1) + ROUNDING) >> 2 & LANES)
                       << shift;
            };
            *out++ = mean(0) | mean(8);
        }
    }
    return half;
}

Image Image::inspectWebP(ByteView file)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK)
        throw Error("not a WebP picture");
    return {.size = {features.width, features.height}, .opaque = !features.has_alpha};
}

Image Image::decodeWebP(ByteView file)
{
    const Image header = inspectWebP(file);
    Image image = blank(header.size);
    image.opaque = header.opaque;

    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    config.options.use_threads = 1;
    config.output.colorspace = MODE_bgrA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(image.pixels.data()), image.stride(),
                            image.pixels.size() * sizeof(std::uint32_t)};
    if (WebPDecode(file.data(), file.size(), &config) != VP8_STATUS_OK)
        throw Error("damaged WebP picture");
    return image;
}

} // namespace plinkaroo
