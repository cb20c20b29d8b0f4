/*
 * Keeps the grid, the neighbour graph, the bubble list and the counters in step as bubbles come
 * and go. A shot is snapped to a free cell that hangs from something, the grid grows if that cell
 * lies below it, and registration enters the bubble everywhere. Leaving takes two stages:
 * unregisterBubble clears cell and node at once, while the list keeps the bubble until
 * removeBubble frees it. Rain bubbles skip the first stage, as they have neither cell nor node.
 */
#include "game/world/World.h"

#include "board/BubbleGridNeighborIterator.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

/// The grid is cut when it has this many rows below its lowest bubble, but never to fewer than two.
constexpr int MAX_SPARE_ROWS = 5;
constexpr int MIN_ROWS = 2;

Point cellAt(Vec2 position)
{
    // The row comes first because odd rows start one radius further right. With a radius of 1 and
    // a row offset of 1.7, the point (5, 2) is in row 1, and (5 - 1) / 2 gives column 2.
    const int row = static_cast<int>(position.y / C::BUBBLE_OFFSET_Y);
    return {static_cast<int>((position.x - C::BUBBLE_RADIUS * (row & 1)) / C::BUBBLE_DIAMETER), row};
}

double squaredDistanceTo(Point cell, Vec2 position)
{
    return lengthSquared(C::cellCenter(cell) - position);
}

void recenter(Bo& bubble)
{
    bubble.position = C::cellCenter(bubble.cell);
}

} // namespace

bool World::isFree(Point cell) const
{
    // The last slot of an odd row lies half inside the wall.
    const bool inField = cell.y >= 0 && cell.x >= 0 && cell.x < C::rowLength(cell.y);
    // A cell outside the array counts as free if it is in the field, which lets a shot settle in
    // the row below the grid.
    return inField && !(grid.contains(cell) && grid[cell]);
}

bool World::canHoldShot(Point cell) const
{
    const auto isTaken = [this](Point neighbor) { return grid.contains(neighbor) && grid[neighbor]; };
    // Row 0 hangs from the ceiling and needs no neighbour. The others need a taken cell beside
    // them, and isTaken checks the array bounds before it reads one.
    return isFree(cell) && (cell.y == 0 || std::ranges::any_of(cellsAround(cell), isTaken));
}

Point World::findSnapCell(Vec2 position, const Bo* contact) const
{
    return cellAt(findSnapPosition(position, contact));
}

Vec2 World::findSnapPosition(Vec2 position, const Bo* contact) const
{
    Vec2 snapped = position;
    if (contact)
        setIncomingBubblePosition(snapped, contact->cell);
    else
        snapped = getCellCenter(findCellAtCeiling(position.x));

    // A shot that has sneaked in between other bubbles may have come to rest on one of them.
    return canHoldShot(cellAt(snapped)) ? snapped : getCellCenter(findNearestCell(position));
}

void World::setIncomingBubblePosition(Vec2& position, Point contactCell) const
{
    Vec2 best = position;
    // Cells compete if they are in the grid, free and less than a diameter away. If none
    // qualifies, the position stays as it was, and findSnapPosition tests the cell it lies in.
    double bestDistance = C::BUBBLE_DIAMETER * C::BUBBLE_DIAMETER;
    for (const Point& cell : cellsAround(contactCell)) {
        const double distance = squaredDistanceTo(cell, position);
        if (grid.contains(cell) && isFree(cell) && distance < bestDistance) {
            best = getCellCenter(cell);
            bestDistance = distance;
        }
    }
    position = best;
}

Point World::findCellAtCeiling(double x) const
{
    Point cell = cellAt({x, 0});
    if (isFree(cell))
        return cell;

    const double center = getCellCenter(cell).x;
    // Moves one column towards the side on which the shot is off centre: +1 to the right, -1 to
    // the left. Dead centre gives 0 and thus the taken cell again, which findSnapPosition then
    // rejects in favour of the nearest cell that can hold the shot.
    cell.x += (x > center) - (x < center);
    if (cell.x < 0)
        throw Error("leftmost cell");
    if (cell.x >= C::NUM_BUBBLE_COLS)
        throw Error("rightmost cell");
    return cell;
}

Point World::findNearestCell(Vec2 position) const
{
    // There always is one: in the row below the lowest bubble, or else at the ceiling.
    Point best;
    double bestDistance = INFINITE;
    // The bound is inclusive to cover the row below the grid: with a height of 5, rows 0 to 5 are
    // tried.
    for (Point cell; cell.y <= grid.height(); ++cell.y) {
        for (cell.x = 0; cell.x < grid.width(); ++cell.x) {
            const double distance = squaredDistanceTo(cell, position);
            if (distance < bestDistance && canHoldShot(cell)) {
                best = cell;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void World::insertBullet(Bo& shot, Bo* contact)
{
    if (contact) {
        // Undo what the shot has pushed aside on its way in.
        for (const BubbleNode* neighbor : contact->gn->arcs())
            recenter(*neighbor->value);
        recenter(*contact);
    }
    registerBullet(shot, contact);
}

void World::registerBullet(Bo& shot, const Bo* contact)
{
    shot.position = findSnapPosition(shot.position, contact);
    const Point cell = cellAt(shot.position);
    // The row must exist before registerBubble writes to it. A shot landing in row 6 of a grid
    // with 6 rows raises the height to 7.
    grid.setHeight(std::max(grid.height(), cell.y + 1));
    registerBubble(shot, cell);
}

void World::registerBubble(Bo& bubble, Point cell)
{
    bubble.cell = cell;
    bubble.settle();
    grid[cell] = &bubble;
    bubbleList.push_back(&bubble);

    // A neighbour found in the grid already has a node. Each pair is linked once, when the later
    // of the two arrives.
    bubble.gn = &graph.addNode(&bubble);
    for (const Bo* neighbor : neighborsOf(grid, cell)) {
        if (neighbor)
            graph.addMutualArc(*bubble.gn, *neighbor->gn);
    }

    ++mNumBubbles;
    mNumStandardBubbles += BubbleCode::isColored(bubble.code);
}

void World::unregisterBubble(Bo& bubble)
{
    // The bubble deliberately stays in bubbleList, so callers can take bubbles off the grid while
    // they loop over that list.
    graph.removeNode(*std::exchange(bubble.gn, nullptr));
    grid[bubble.cell] = nullptr;
    --mNumBubbles;
    mNumStandardBubbles -= BubbleCode::isColored(bubble.code);
}

void World::insertRainBubble(Bo& bubble)
{
    bubble.setBits(Bo::FLAG_AIRBORNE);
    bubbleList.push_back(&bubble);
    // Balances the decrement in removeBubble, as takeOffGrid does for bubbles that leave the grid.
    ++mNumBubblesToSolve;
}

void World::removeBubble(Bo& bubble)
{
    // Erased before it is freed, so that the list holds no dangling pointer. This changes
    // bubbleList and must not happen inside a loop over it.
    std::erase(bubbleList, &bubble);
    bubble.free();
    --mNumBubblesToSolve;
}

int World::countAirborneBubbles() const
{
    const auto isAirborne = [](const Bo* bubble) { return bubble->hasBits(Bo::FLAG_AIRBORNE); };
    return static_cast<int>(std::ranges::count_if(bubbleList, isAirborne));
}

void World::recount6Neighbors()
{
    for (Bo* bubble : bubbleList)
        bubble->set6Neighbors();
}

void World::updateProxy()
{
    Box centers;
    int numRowsNeeded = MIN_ROWS;
    for (const Bo* bubble : bubbleList) {
        if (bubble->hasBits(Bo::FLAG_AIRBORNE))
            continue;
        centers.add(bubble->position);
        numRowsNeeded = std::max(numRowsNeeded, bubble->cell.y + 1);
    }
    proxy = centers.inflated(C::BUBBLE_RADIUS, C::BUBBLE_RADIUS);

    // With the lowest bubble in row 6, seven rows are needed: a height of 12 is cut to 7, a height
    // of 11 is left alone.
    if (grid.height() - numRowsNeeded >= MAX_SPARE_ROWS)
        grid.setHeight(numRowsNeeded);
}

} // namespace plinkaroo
