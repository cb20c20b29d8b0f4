#pragma once

#include "bake/pictures/Raster.h"

namespace plinkaroo {

/// How far each image's edge is repeated round it, so that two mip levels never reach a neighbour.
constexpr int EXTRUSION = 4;
constexpr int LARGEST_PAGE_SIDE = 4096;

struct PackedPage {
    Raster image;
    std::vector<PixelRect> rects; ///< where each of the packed images lies
};

/// Packs images as tightly as it can. Their places depend on their sizes alone. Throws an Error when they
/// do not fit.
PackedPage packPage(const std::vector<Raster>& images);

} // namespace plinkaroo
