#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

namespace plinkaroo {

/// 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color BLACK = 0x000000;
inline constexpr Color WHITE = 0xFFFFFF;
/// Makes a pixel of a colour.
inline constexpr std::uint32_t OPAQUE = 0xFF000000;

/// How a picture is kept before it is unpacked. Blocks of 4 x 4 pixels follow a 16-bit width and height, both
/// multiples of 4, and are deflated.
enum class PixelFormat : std::uint8_t {
    WebP,
    Dxt1, ///< opaque
    Dxt5, ///< of premultiplied colour, each block's alpha before its colour
};

/// Pixels in memory, row by row from the top, each 0xAARRGGBB with premultiplied alpha.
struct Image {
    Point size;
    std::vector<std::uint32_t> pixels;
    bool opaque = false;

    /// Transparent black.
    static Image blank(Point size);
    static Image decodeWebP(ByteView file);
    /// Opaque blocks of 4 x 4 pixels, row by row.
    static Image decodeDxt1(Point size, ByteView blocks);
    /// Where a block's colour comes out brighter than its alpha allows, it is held to the alpha.
    static Image decodeDxt5(Point size, ByteView blocks);
    /// Its size and whether it is opaque, but no pixels.
    static Image inspectWebP(ByteView file);
    /// The size of a picture of blocks, from the head of its file.
    static Point sizeOfBlocks(ByteView file);
    /// The blocks of such a picture, inflated.
    static Bytes blocksOf(ByteView file);

    /// Each pixel is the mean of four. An odd last row or column is left out.
    Image halved() const;

    /// Bytes from one row to the next.
    int stride() const { return size.x * static_cast<int>(sizeof(std::uint32_t)); }
    bool isEmpty() const { return pixels.empty(); }
    std::uint32_t at(Point p) const { return pixels[static_cast<size_t>(p.y) * size.x + p.x]; }
};

} // namespace plinkaroo
