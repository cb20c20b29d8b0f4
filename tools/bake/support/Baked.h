#pragma once

#include "engine/core/Bytes.h"
#include "engine/graphics/Image.h"

namespace plinkaroo {

/// What baking one variant of an asset yields.
struct Baked {
    Bytes data;
    PixelFormat format = PixelFormat::WebP; ///< of a picture's data
    Bytes descriptor;                       ///< of an atlas or a font
    Bytes compressed;                       ///< of a picture that is also wanted as DXT1
    int width = 0;                          ///< of a picture, in layout units
    int height = 0;
};

inline Bytes toBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace plinkaroo
