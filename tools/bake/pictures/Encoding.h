#pragma once

#include "bake/pictures/Raster.h"
#include "engine/core/Bytes.h"

namespace plinkaroo {

constexpr int DXT_BLOCK_SIZE = 4;

enum class Fidelity {
    Exact,
    Fine,  ///< lossy, but not so that it shows pixel for pixel
    Dense, ///< lossy, for screens whose single pixels are too small to see
    Busy,  ///< lossy in its alpha as well, for scenery with enough detail to hide that
};

/// With straight alpha, which is exact unless `Busy`. Transparent pixels near an edge take its colour.
Bytes encodeWebP(const Raster& image, Fidelity fidelity);
Raster decodeWebP(ByteView file);

/// As PixelFormat::Dxt1 describes it. The image's sides must be multiples of DXT_BLOCK_SIZE.
Bytes encodeDxt1(const Raster& image);
/// As PixelFormat::Dxt5 describes it, of any size: transparent pixels make up the last blocks.
Bytes encodeDxt5(const Raster& image);

} // namespace plinkaroo
