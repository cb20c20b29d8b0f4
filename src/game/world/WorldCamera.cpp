/*
 * Maps the play field to window pixels and answers what of it can be seen. The layout sets the
 * viewport, from which zoom and focal point follow; the conversions in the header, and through
 * them picking, culling and the visibility queries, depend on these three values. The queries
 * share one test, which leaves out airborne bubbles and compares a bubble's lower edge with the
 * top of the viewport.
 */
#include "game/world/World.h"

#include "engine/Runtime.h"
#include "engine/input/InputService.h"
#include "game/Game.h"
#include "game/Presentation.h"
#include "game/layout/LayoutManager.h"

#include <glm/common.hpp>

#include <algorithm>
#include <bitset>

namespace plinkaroo {
namespace {

constexpr double CEILING_TOLERANCE_PX = 1;

constexpr int NUM_SHINE_DIAGONALS = 16;
constexpr double SHINE_DELAY_PER_DIAGONAL = 0.05;

} // namespace

void World::setViewportAndFocalPoint()
{
    // A minimised window may have no size, and the camera divides by it.
    const Config& config = game->config;
    live<LayoutManager>().compute(Box::ofSize({}, glm::max(windowSize(), 1.0)), config.area.aspect);

    // Must follow compute, because viewport refers to the layout's own box. If the field and both
    // paddings came to 500 units, a viewport 1000 pixels wide would give a zoom of 2.
    zoom = viewport.width() / (C::FIELD_WIDTH + 2 * config.area.padding);
    focalPoint = {viewport.center().x,
                  viewport.maxY - viewport.height() * config.cannon.verticalPositionInsideViewport};
}

void World::resize()
{
    setViewportAndFocalPoint();
    sendToDescendants(MSG_ON_RESIZE);
    sendToAncestors(MSG_ON_RESIZE);
}

bool World::isTopLineVisible() const
{
    // World y 0 is the ceiling. Drawn 0.8 pixels above the game area it still counts as visible,
    // at 1.2 pixels it does not.
    return toScreenY(0, true) >= viewport.minY - CEILING_TOLERANCE_PX;
}

void World::updatePointer()
{
    mousePixel = live<InputService>().position();
    mouseWorld = toWorld(mousePixel, true);
}

bool World::pickPause()
{
    updatePointer();
    return game->presentation.pickPause(*this);
}

bool World::pickCannon()
{
    updatePointer();
    const auto& touch = game->config.cannon.touch;
    return overlap({mouseWorld}, {cannonRay.p + Vec2(0, touch.offset), touch.radius});
}

void World::cullGridBubbles()
{
    // Taken once in world units, so that the loop needs no conversion for each bubble.
    const double top = viewTop();
    for (Bo* bubble : bubbleList) {
        // Airborne bubbles keep the visibility they have. Those of a new level start hidden and
        // first appear through this line.
        if (!bubble->hasBits(Bo::FLAG_AIRBORNE))
            bubble->visible = bubble->position.y + bubble->radius > top;
    }
}

bool World::isInView(const Bo& bubble) const
{
    return toScreenY(bubble.position.y + bubble.radius, bubble.relativeToCannon) >= viewport.minY;
}

bool World::isVisibleInGrid(const Bo& bubble) const
{
    return !bubble.hasBits(Bo::FLAG_AIRBORNE) && isInView(bubble);
}

void World::getVisibleBubbles(BubbleList& out) const
{
    out.clear();
    std::ranges::copy_if(bubbleList, std::back_inserter(out),
                         [this](const Bo* bubble) { return isVisibleInGrid(*bubble); });
}

int World::countVisibleBubbles() const
{
    return static_cast<int>(
        std::ranges::count_if(bubbleList, [this](const Bo* bubble) { return isVisibleInGrid(*bubble); }));
}

World::RowRange World::visibleRows() const
{
    // Starts inverted, so that the first visible bubble sets both ends. Bubbles in rows 3 to 7
    // give first 3 and end 8.
    RowRange rows{.first = grid.height(), .end = 0};
    for (const Bo* bubble : bubbleList) {
        if (isVisibleInGrid(*bubble))
            rows = {std::min(rows.first, bubble->cell.y), std::max(rows.end, bubble->cell.y + 1)};
    }
    return rows;
}

int World::countVisibleRows() const
{
    const RowRange rows = visibleRows();
    // With nothing visible the range is still inverted, say 12 to 0, and the clamp turns -12 into
    // 0.
    return std::max(0, rows.end - rows.first);
}

void World::getVisibleColors(std::vector<int>& colors) const
{
    // One flag for each code drops duplicates, and reading the flags upwards yields the increasing
    // order. The caller's earlier entries in colors are kept.
    std::bitset<BubbleCode::MAX_COLOR> seen;
    for (const Bo* bubble : bubbleList) {
        if (BubbleCode::isStandard(bubble->code) && isVisibleInGrid(*bubble))
            seen.set(bubble->code);
    }
    for (int color = BubbleCode::COLOR1; color < BubbleCode::MAX_COLOR; ++color) {
        if (seen[color])
            colors.push_back(color);
    }
}

void World::makeBubblesShine()
{
    // From an even row, so that the diagonals are straight.
    const RowRange rows = visibleRows();
    // If row 5 is the first visible one, the wave is counted from row 4.
    const int firstRow = rows.first - rows.first % 2;

    for (Point cell{0, firstRow}; cell.y < rows.end; ++cell.y) {
        for (cell.x = 0; cell.x < grid.width(); ++cell.x) {
            Bo* bubble = grid[cell];
            // Odd rows are shifted right by half a bubble, so the column falls back by one every
            // two rows. Column 3, two rows below the start, is on diagonal 3 + 3 / 2 = 4 and
            // shines after 0.2 seconds.
            const int diagonal = cell.x + (cell.y - firstRow + 1) / 2;
            if (bubble && BubbleCode::isStandard(bubble->code) && diagonal < NUM_SHINE_DIAGONALS)
                bubble->shine(diagonal * SHINE_DELAY_PER_DIAGONAL);
        }
    }
}

} // namespace plinkaroo
