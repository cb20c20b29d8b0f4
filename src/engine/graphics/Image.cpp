#include "engine/graphics/Image.h"

#include "engine/core/Error.h"

#include <webp/decode.h>

#include <array>
#include <bit>

namespace plinkaroo {

static_assert(std::endian::native == std::endian::little, "0xAARRGGBB is taken to be the bytes B, G, R, A");

namespace {

/// The four colours of a DXT1 block: its two RGB565 ends, and two between them.
std::array<std::uint32_t, 4> dxt1Palette(int first, int second)
{
    const auto mix = [=](int weight, int total) {
        const auto channel = [=](int shift, int mask) {
            const int sum = (first >> shift & mask) * (total - weight) + (second >> shift & mask) * weight;
            return static_cast<std::uint32_t>((sum * 255 + mask * total / 2) / (mask * total));
        };
        return OPAQUE | channel(11, 31) << 16 | channel(5, 63) << 8 | channel(0, 31);
    };
    if (first > second)
        return {mix(0, 1), mix(1, 1), mix(1, 3), mix(2, 3)};
    return {mix(0, 1), mix(1, 1), mix(1, 2), OPAQUE | BLACK};
}

} // namespace

Image Image::decodeDxt1(Point size, ByteView blocks)
{
    constexpr int SIDE = 4;
    require(size.x % SIDE == 0 && size.y % SIDE == 0, "a DXT1 picture is made of whole blocks");

    Image image = blank(size);
    image.opaque = true;
    ByteReader in(blocks);
    for (int top = 0; top < size.y; top += SIDE) {
        for (int left = 0; left < size.x; left += SIDE) {
            const ByteView block = in.bytes(8);
            const auto palette = dxt1Palette(block[0] | block[1] << 8, block[2] | block[3] << 8);
            for (int y = 0; y < SIDE; ++y) {
                std::uint32_t* row = &image.pixels[static_cast<size_t>(top + y) * size.x + left];
                for (int x = 0; x < SIDE; ++x)
                    row[x] = palette[block[4 + y] >> (2 * x) & 3];
            }
        }
    }
    return image;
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
