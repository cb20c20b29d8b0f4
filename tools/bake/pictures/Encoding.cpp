/*
 * Converts rasters of premultiplied pixels to WebP, DXT1 or DXT5, and WebP back to rasters. On the
 * way to WebP a copy has its colour divided by its alpha, then spread into the blank surroundings,
 * and is encoded with settings chosen by the fidelity. The DXT encoders walk the image in blocks,
 * row by row from the top left, and share a last step that deflates the blocks behind a header.
 */
#include "bake/pictures/Encoding.h"

#include "engine/core/Error.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <array>
#include <cstring>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

namespace plinkaroo {
namespace {

constexpr int BLEED_REACH = 4;

// More effort than this takes several times as long and saves little.
constexpr int LOSSLESS_EFFORT = 3;
constexpr int LOSSY_EFFORT = 3;
constexpr float FINE_QUALITY = 88;
constexpr float DENSE_QUALITY = 76;
/// Leaves 16 levels of alpha.
constexpr int BUSY_ALPHA_QUALITY = 70;

// Rounds to the nearest: red 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 would
// divide by zero, and 255 changes nothing. The limit matters for a channel greater than its alpha,
// which would otherwise wrap round in eight bits.
void divideByAlpha(Raster& image)
{
    for (Pixel& pixel : image.pixels) {
        if (pixel.alpha == 0 || pixel.alpha == 255)
            continue;
        for (std::uint8_t* channel : {&pixel.red, &pixel.green, &pixel.blue})
            *channel =
                static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.alpha / 2) / pixel.alpha));
    }
}

/// Lets every coloured pixel pass its colour on to the blank ones that follow it in one direction.
void bleed(Raster& image, glm::ivec2 direction)
{
    const bool backwards = direction.x + direction.y < 0;
    // How many steps the colour may still travel. A coloured pixel has 4 and the blanks after it
    // get 3, 2, 1 and 0, so one pass fills at most four pixels beyond an edge. Unless black, these
    // count as coloured in the next pass, so the vertical passes fill corners too.
    std::vector<std::uint8_t> reach(image.pixels.size());
    for (int row = 0; row < image.size.y; ++row) {
        for (int column = 0; column < image.size.x; ++column) {
            // Going backwards mirrors the order of visits, so that the previous pixel is done
            // before its colour is passed on.
            const glm::ivec2 to =
                backwards ? image.size - 1 - glm::ivec2(column, row) : glm::ivec2(column, row);
            const int index = to.y * image.size.x + to.x;
            const int previous = index - direction.y * image.size.x - direction.x;
            // The first pixel along the direction has no predecessor: without the test, `previous`
            // could lie in another row or outside the image.
            if (image.pixels[index] != Pixel{}) {
                reach[index] = BLEED_REACH;
            } else if ((direction.x != 0 ? column : row) > 0 && reach[previous] > 0) {
                reach[index] = reach[previous] - 1;
                image.pixels[index] = image.pixels[previous];
                image.pixels[index].alpha = 0;
            }
        }
    }
}

WebPConfig settingsFor(Fidelity fidelity)
{
    WebPConfig config;
    WebPConfigInit(&config);
    if (fidelity == Fidelity::Exact) {
        WebPConfigLosslessPreset(&config, LOSSLESS_EFFORT);
        // Otherwise the library may change the colour under zero alpha, and undo what bleed did.
        config.exact = true;
    } else {
        config.quality = fidelity == Fidelity::Fine ? FINE_QUALITY : DENSE_QUALITY;
        if (fidelity == Fidelity::Busy)
            config.alpha_quality = BUSY_ALPHA_QUALITY;
        config.method = LOSSY_EFFORT;
        config.use_sharp_yuv = true;
    }
    return config;
}

// The encoder hands over its output in pieces, so each goes to the end of the file. Returning zero
// would make it stop with an error.
int appendTo(const std::uint8_t* data, size_t size, const WebPPicture* picture)
{
    auto& file = *static_cast<Bytes*>(picture->custom_ptr);
    file.insert(file.end(), data, data + size);
    return true;
}

} // namespace

Bytes encodeWebP(const Raster& image, Fidelity fidelity)
{
    Raster straight = image;
    // This has to come before bleed, whose copies have alpha 0 and would be skipped here, so that
    // premultiplied colours would stay too dark.
    divideByAlpha(straight);
    for (const glm::ivec2& direction : {glm::ivec2(1, 0), {-1, 0}, {0, 1}, {0, -1}})
        bleed(straight, direction);

    Bytes file;
    WebPPicture picture;
    WebPPictureInit(&picture);
    const std::unique_ptr<WebPPicture, decltype(&WebPPictureFree)> cleanUp(&picture, WebPPictureFree);
    picture.use_argb = true;
    picture.width = image.size.x;
    picture.height = image.size.y;
    picture.writer = appendTo;
    picture.custom_ptr = &file;
    const WebPConfig config = settingsFor(fidelity);
    const int stride = image.size.x * static_cast<int>(sizeof(Pixel));
    // Pixel has its bytes in the order the import expects, so the raster is read as it lies. There
    // must be at least one pixel to take the address of.
    if (!WebPPictureImportBGRA(&picture, &straight.pixels.front().blue, stride) ||
        !WebPEncode(&config, &picture))
        throw Error("cannot encode as WebP (error " + std::to_string(picture.error_code) + ")");
    return file;
}

Raster decodeWebP(ByteView file)
{
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    const std::unique_ptr<WebPDecBuffer, decltype(&WebPFreeDecBuffer)> cleanUp(&config.output,
                                                                               WebPFreeDecBuffer);
    // The capital A asks for colour multiplied by alpha, as Pixel keeps it.
    config.output.colorspace = MODE_bgrA;
    if (WebPDecode(file.data(), file.size(), &config) != VP8_STATUS_OK)
        throw Error("cannot decode WebP");
    Raster image({config.output.width, config.output.height});
    std::copy_n(config.output.u.RGBA.rgba, image.pixels.size() * sizeof(Pixel), &image.pixels.front().blue);
    return image;
}

namespace {

/// A 16-bit width and height, then the blocks deflated.
Bytes withHeader(glm::ivec2 size, const ByteWriter& blocks)
{
    ByteWriter out;
    out.int16(size.x);
    out.int16(size.y);
    out.bytes(deflateBytes(blocks.written()));
    return out.written();
}

} // namespace

Bytes encodeDxt1(const Raster& image)
{
    // An ordered dither, which breaks up the bands that 16-bit colour leaves in a sky.
    constexpr std::array<int, 16> DITHER = {-2, 0, -2, 1, 1, -1, 2, -1, -1, 1, -2, 0, 2, 0, 2, -1};

    ByteWriter blocks;
    for (int top = 0; top < image.size.y; top += DXT_BLOCK_SIZE) {
        for (int left = 0; left < image.size.x; left += DXT_BLOCK_SIZE) {
            // Index i runs through the block by rows: 6 is column 2 of row 1.
            std::array<std::uint8_t, 4 * DITHER.size()> rgba{};
            auto* next = rgba.begin();
            for (int i = 0; i < std::ssize(DITHER); ++i) {
                const Pixel pixel = image.at(left + i % DXT_BLOCK_SIZE, top + i / DXT_BLOCK_SIZE);
                // Limited, because 255 + 2 would wrap round to 1.
                for (const int channel : {pixel.red, pixel.green, pixel.blue})
                    *next++ = static_cast<std::uint8_t>(std::clamp(channel + DITHER[i], 0, 255));
                *next++ = 255;
            }
            std::array<std::uint8_t, 8> block{};
            stb_compress_dxt_block(block.data(), rgba.data(), false, STB_DXT_HIGHQUAL);
            blocks.bytes(block);
        }
    }
    return withHeader(image.size, blocks);
}

Bytes encodeDxt5(const Raster& image)
{
    constexpr int PIXELS = DXT_BLOCK_SIZE * DXT_BLOCK_SIZE;
    // Rounds each side up to whole blocks: 5 becomes (5 + 3) / 4 * 4 = 8, and 8 stays 8. The
    // header carries this size, not the image's own.
    const glm::ivec2 size = (image.size + DXT_BLOCK_SIZE - 1) / DXT_BLOCK_SIZE * DXT_BLOCK_SIZE;
    ByteWriter blocks;
    for (int top = 0; top < size.y; top += DXT_BLOCK_SIZE) {
        for (int left = 0; left < size.x; left += DXT_BLOCK_SIZE) {
            std::array<std::uint8_t, 4 * PIXELS> rgba{};
            for (int i = 0; i < PIXELS; ++i) {
                const int x = left + i % DXT_BLOCK_SIZE;
                const int y = top + i / DXT_BLOCK_SIZE;
                // Premultiplied, so that the colour of what is transparent is black, and never shows.
                const Pixel pixel = x < image.size.x && y < image.size.y ? image.at(x, y) : Pixel{};
                std::ranges::copy(std::array{pixel.red, pixel.green, pixel.blue, pixel.alpha},
                                  &rgba.at(4 * i));
            }
            std::array<std::uint8_t, 16> block{};
            stb_compress_dxt_block(block.data(), rgba.data(), true, STB_DXT_HIGHQUAL);
            blocks.bytes(block);
        }
    }
    return withHeader(size, blocks);
}

} // namespace plinkaroo
