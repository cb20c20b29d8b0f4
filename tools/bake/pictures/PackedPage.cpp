/*
 * Places images on one page and reports where each went. It tries a range of page widths, packs
 * the same slots into each, keeps the cheapest result, and then copies the images in with their
 * edges repeated. Slots, images and the returned rects share one order.
 */
#include "bake/pictures/PackedPage.h"

#include "engine/core/Error.h"

#include <glm/common.hpp>

#include <algorithm>
#include <optional>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace plinkaroo {
namespace {

/// Packing counts in cells: the pixels that make one texel of the second mip level.
constexpr int CELL = 4;
constexpr int MOST_CELLS = LARGEST_PAGE_SIDE / CELL;

struct Arrangement {
    std::vector<stbrp_rect> slots;
    glm::ivec2 size{0};

    /// The area, and a little for every step away from a square.
    int cost() const { return size.x * size.y + (size.x - size.y) * (size.x - size.y) / 8; }
};

// Takes the slots by value because the packer writes the places into them; it returns them in the
// order given. With as many nodes as cells of width it need not round widths. The size is what the
// slots really cover, which may be less than the width tried.
std::optional<Arrangement> arrange(std::vector<stbrp_rect> slots, int width)
{
    stbrp_context packer;
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&packer, width, MOST_CELLS, nodes.data(), width);
    if (!stbrp_pack_rects(&packer, slots.data(), static_cast<int>(slots.size())))
        return std::nullopt;
    glm::ivec2 size(0);
    for (const stbrp_rect& slot : slots)
        size = glm::max(size, {slot.x + slot.w, slot.y + slot.h});
    return Arrangement{std::move(slots), size};
}

Arrangement tightestArrangement(const std::vector<Raster>& images)
{
    constexpr int WIDTH_STEP = 8;

    std::vector<stbrp_rect> slots;
    for (const Raster& image : images) {
        // Room for the image and its repeated edge on both sides, rounded up: 10 pixels need (10 +
        // 8 + 3) / 4 = 5 cells.
        const glm::ivec2 cells = (image.size + 2 * EXTRUSION + CELL - 1) / CELL;
        slots.push_back({.w = cells.x, .h = cells.y});
    }
    std::optional<Arrangement> best;
    for (int width = WIDTH_STEP; width <= MOST_CELLS; width += WIDTH_STEP) {
        std::optional<Arrangement> candidate = arrange(slots, width);
        // Of equal costs the first is kept, which is the narrower attempt.
        if (candidate && (!best || candidate->cost() < best->cost()))
            best = std::move(candidate);
    }
    if (!best)
        throw Error("the frames do not fit on a page " + std::to_string(LARGEST_PAGE_SIDE) +
                    " pixels square");
    return *best;
}

void copyExtruded(const Raster& image, glm::ivec2 corner, Raster& page)
{
    // Coordinates outside the image are clamped to its nearest edge pixel, which also fills the
    // corners.
    for (int y = -EXTRUSION; y < image.size.y + EXTRUSION; ++y) {
        for (int x = -EXTRUSION; x < image.size.x + EXTRUSION; ++x) {
            page.at(corner.x + x, corner.y + y) =
                image.at(std::clamp(x, 0, image.size.x - 1), std::clamp(y, 0, image.size.y - 1));
        }
    }
}

} // namespace

PackedPage packPage(const std::vector<Raster>& images)
{
    const Arrangement arrangement = tightestArrangement(images);
    PackedPage page{Raster(arrangement.size * CELL)};
    for (size_t i = 0; i < images.size(); ++i) {
        // Skips the repeated edge, so the rect covers the image alone: a slot at cell 5 puts the
        // corner at 5 * 4 + 4 = 24.
        const glm::ivec2 corner =
            glm::ivec2(arrangement.slots[i].x, arrangement.slots[i].y) * CELL + EXTRUSION;
        copyExtruded(images[i], corner, page.image);
        page.rects.push_back({corner, images[i].size});
    }
    return page;
}

} // namespace plinkaroo
