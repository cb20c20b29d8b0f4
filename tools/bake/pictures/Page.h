#pragma once

#include "bake/pictures/Image.h"

namespace plinkaroo {

/// How far each image's edge is repeated round it, so that two mip levels never reach a neighbour.
constexpr int EXTRUSION = 4;
constexpr int LARGEST_PAGE_SIDE = 4096;

struct Page {
    Image image;
    std::vector<PixelRect> rects; ///< where each of the packed images lies
};

/// Packs images as tightly as it can. Their places depend on their sizes alone. Throws an Error when they
/// do not fit.
Page packPage(const std::vector<Image>& images);

} // namespace plinkaroo
