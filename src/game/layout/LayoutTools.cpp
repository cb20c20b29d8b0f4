/*
 * Cuts boxes into strips, and fits or aligns one box to another, from the arguments alone.
 */
#include "game/layout/LayoutTools.h"

#include <glm/common.hpp>

#include <algorithm>

namespace plinkaroo {
namespace {

// Used as subscripts of a Vec2, so X has to stay 0 and Y 1.
enum Axis { X, Y };

std::vector<Box> split(const Box& box, const std::vector<double>& fractions, Axis axis)
{
    std::vector<Box> parts;
    Vec2 corner = box.min();
    for (const double fraction : fractions) {
        Vec2 size = box.size();
        size[axis] *= fraction;
        parts.push_back(Box::ofSize(corner, size));
        corner[axis] += size[axis];
    }
    return parts;
}

} // namespace

Box LayoutTools::scaleFit(const Box& box, Vec2 size, Vec2 pad)
{
    const Vec2 margin = glm::trunc(pad);
    const Box room = margin.x > 0 || margin.y > 0 ? box.inflated(-margin.x, -margin.y) : box;
    // The smaller ratio keeps both sides inside: 2 by 1 in a room of 100 by 80 is scaled by 50,
    // not 80.
    return Box::ofSize(room.min(), size * std::min(room.width() / size.x, room.height() / size.y));
}

std::vector<Box> LayoutTools::splitHorizontal(const Box& box, const std::vector<double>& fractions)
{
    return split(box, fractions, X);
}

std::vector<Box> LayoutTools::splitVertical(const Box& box, const std::vector<double>& fractions)
{
    return split(box, fractions, Y);
}

void LayoutTools::align(Box& box, const Box& ref, int h, int v)
{
    // The signs -1, 0 and 1 become 0, 0.5 and 1, so 40 spare pixels move the box by 0, 20 or 40.
    const Vec2 shareOfSlack = (glm::sign(Vec2(h, v)) + 1.0) / 2.0;
    box = Box::ofSize(ref.min() + (ref.size() - box.size()) * shareOfSlack, box.size());
}

} // namespace plinkaroo
