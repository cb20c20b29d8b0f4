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
    /// Its size and whether it is opaque, but no pixels.
    static Image inspectWebP(ByteView file);

    /// Each pixel is the mean of four. An odd last row or column is left out.
    Image halved() const;

    /// Bytes from one row to the next.
    int stride() const { return size.x * static_cast<int>(sizeof(std::uint32_t)); }
    bool isEmpty() const { return pixels.empty(); }
    std::uint32_t at(Point p) const { return pixels[static_cast<size_t>(p.y) * size.x + p.x]; }
};

} // namespace plinkaroo
