#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace plinkaroo {

/// Places boxes inside boxes.
class LayoutTools {
public:
    LayoutTools() = delete;

    /// The largest box with the proportions of `size` inside `box`, at its top left corner. The whole
    /// numbers of `pad` first shrink `box` on each side.
    static Box scaleFit(const Box& box, Vec2 size, Vec2 pad = {});

    /// One box for each fraction, from the left or from the top. They need not add up to 1.
    static std::vector<Box> splitHorizontal(const Box& box, const std::vector<double>& fractions);
    static std::vector<Box> splitVertical(const Box& box, const std::vector<double>& fractions);

    /// Moves `box` to the left or top of `ref` for a negative value, to its right or bottom for a
    /// positive one, and to its centre for 0.
    static void align(Box& box, const Box& ref, int h, int v);
};

} // namespace plinkaroo
