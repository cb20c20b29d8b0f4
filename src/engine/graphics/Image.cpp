#include "engine/graphics/Image.h"

#include "engine/core/Error.h"

#include <webp/decode.h>

#include <bit>

namespace plinkaroo {

static_assert(std::endian::native == std::endian::little, "0xAARRGGBB is taken to be the bytes B, G, R, A");

Image Image::blank(Point size)
{
    return {size, std::vector<std::uint32_t>(static_cast<size_t>(size.x) * size.y)};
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
