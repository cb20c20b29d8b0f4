/*
 * Predicts where shots land and what they do, on a grid packed into bitsets with one bit per cell.
 * trace() follows rays past walls and bubbles to a free cell; play() puts a bubble there, works
 * out what pops, drops or weakens, and removes what is gone. Neighbour searches are shifts of
 * whole bitsets, so they rely on the bit layout that indexOf() sets. Shifts can also set spare
 * bits, which callers mask off with sets of real cells.
 */
#include "workshop/bot/Board.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"
#include "board/Config.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

// Eight pairs of rows at 23 bits take 184 of the 192 bits in Cells, so more rows need a larger
// bitset.
constexpr int NUM_ROWS = 16;
constexpr int BITS_PER_EVEN_ROW = C::NUM_BUBBLE_COLS + 1;
constexpr int BITS_PER_TWO_ROWS = 2 * C::NUM_BUBBLE_COLS + 1;
constexpr int LEAST_MATCH = 3;
/// Nobody plans a shot with more.
constexpr int MAX_WALL_BOUNCES = 2;
/// A shot that passes nearer than this to a bubble's centre sticks to it.
constexpr double STICKING_DISTANCE = C::BUBBLE_RADIUS + Config::Cannon{}.sneakRatio;

/// How far along a ray, whose direction is a unit vector, it comes within `distance` of a point.
double approach(const Ray& ray, Vec2 point, double distance)
{
    const double x = point.x - ray.p.x;
    const double y = point.y - ray.p.y;
    // The cross product gives the distance by which the ray misses the point, the dot product how
    // far ahead it lies. With 3 aside, 10 ahead and a distance of 5, the ray enters the circle at
    // 10 - 4 = 6.
    const double aside = x * ray.d.y - y * ray.d.x;
    const double ahead = x * ray.d.x + y * ray.d.y;
    if (std::abs(aside) > distance || ahead <= 0)
        return INFINITE;
    return std::max(0.0, ahead - std::sqrt(distance * distance - aside * aside));
}

template <typename Cells>
int sizeOf(const Cells& cells)
{
    return cells.none() ? 0 : static_cast<int>(cells.count());
}

} // namespace

// mTop is where the centre of a shot stops: one radius below the ceiling, or at the view's edge if
// no ceiling shows. mTopRow is the first row for which row * BUBBLE_OFFSET_Y + BUBBLE_DIAMETER
// reaches `top`.
Board::Board(double top, bool showsCeiling)
    : mTop(showsCeiling ? C::BUBBLE_RADIUS : top),
      mShowsCeiling(showsCeiling),
      mTopRow(std::max(0, static_cast<int>(std::ceil((top - C::BUBBLE_DIAMETER) / C::BUBBLE_OFFSET_Y))))
{}

// Expects a free cell, as the colour and breakable bits of an earlier bubble are not cleared. A
// cell out of view is ignored.
void Board::add(Point cell, int code)
{
    if (!holds(cell))
        return;
    const int index = indexOf(cell);
    mOccupied.set(index);
    if (BubbleCode::isStandard(code))
        mColors[code].set(index);
    else if (BubbleCode::isBreakable(code))
        mBreakables.at(BubbleCode::getHitPoints(code) - 1).set(index);
    mConcealed[index] = BubbleCode::isConcealed(code);
    mLineBlasts[index] = BubbleCode::isLineblast(code);
    mCollectibles[index] = BubbleCode::isCollectible(code);
}

std::vector<std::optional<Point>> Board::trace(Vec2 cannon, const std::vector<Vec2>& directions) const
{
    Cells field;
    for (int row = mTopRow; holds({0, row}); ++row)
        field |= rowOf(row);
    // Bubbles with a free neighbour in view. Leaving out the buried ones shortens the search,
    // which is repeated for each direction and bounce.
    const Cells exposed = around(field & ~mOccupied) & mOccupied;

    std::vector<Surface> surface;
    for (Point cell{0, mTopRow}; holds(cell); cell = {0, cell.y + 1}) {
        for (; holds(cell); ++cell.x) {
            if (exposed[indexOf(cell)])
                surface.push_back({cell, C::cellCenter(cell)});
        }
    }

    std::vector<std::optional<Point>> landings;
    landings.reserve(directions.size());
    for (const Vec2& direction : directions)
        landings.push_back(follow({cannon, direction}, surface));
    return landings;
}

// Each pass follows one straight stretch, up to the nearest of bubble, top and side wall.
// Directions must point up, with a negative d.y, or toTop is not a distance ahead.
std::optional<Point> Board::follow(Ray ray, const std::vector<Surface>& surface) const
{
    for (int bounces = 0; bounces <= MAX_WALL_BOUNCES; ++bounces) {
        // The ray is the path of the shot's centre, so it turns one radius before the wall.
        const double wall = ray.d.x < 0 ? C::BUBBLE_RADIUS : C::FIELD_WIDTH - C::BUBBLE_RADIUS;
        const double toWall = ray.d.x == 0 ? INFINITE : (wall - ray.p.x) / ray.d.x;
        const double toTop = (mTop - ray.p.y) / ray.d.y;

        const Surface* hit = nullptr;
        double nearest = INFINITE;
        for (const Surface& bubble : surface) {
            if (const double distance = approach(ray, bubble.center, STICKING_DISTANCE); distance < nearest) {
                nearest = distance;
                hit = &bubble;
            }
        }
        // The sticking distance decides which bubble is hit, but the shot rests where the two
        // centres are a full diameter apart.
        const double toBubble = hit ? approach(ray, hit->center, C::BUBBLE_DIAMETER) : INFINITE;

        if (hit && toBubble <= std::min(toWall, toTop))
            return nearestFreeCell(cellsAround(hit->cell), ray.at(toBubble));
        if (toTop <= toWall) {
            const Point cell{static_cast<int>(ray.at(toTop).x / C::BUBBLE_DIAMETER), 0};
            return mShowsCeiling && holds(cell) && !mOccupied[indexOf(cell)] ? std::optional(cell)
                                                                             : std::nullopt;
        }
        // Mirrors the ray at the wall. A bubble found beyond the wall is dropped here, and the
        // search starts anew from the turning point.
        ray = {ray.at(toWall), {-ray.d.x, ray.d.y}};
    }
    return std::nullopt;
}

std::optional<Point> Board::nearestFreeCell(const std::array<Point, 6>& cells, Vec2 position) const
{
    std::optional<Point> best;
    double nearest = INFINITE;
    for (const Point& cell : cells) {
        const double distance = lengthSquared(C::cellCenter(cell) - position);
        // holds() must come before indexOf(), whose result means nothing for a cell out of view.
        if (distance < nearest && holds(cell) && !mOccupied[indexOf(cell)]) {
            nearest = distance;
            best = cell;
        }
    }
    return best;
}

// The cell must be in view and free, and `color` must be an index into mColors. Landing beside two
// connected bubbles of its colour makes a group of 3, but popped counts 2, since the shot itself
// is left out.
Board::Effect Board::play(Point cell, int color, int wantedColor)
{
    add(cell, color);
    const Cells shot = Cells().set(indexOf(cell));

    Cells popped = blastedBy(cell);
    // A shot that is caught in a blasted row touches nothing, and its group below comes out empty.
    const Cells touched = (popped & shot).any() ? Cells() : around(shot) & mOccupied & ~popped;
    popped |= touched & mCollectibles;

    const Cells group = flood(shot, mColors[color] & ~popped);
    const bool matches = sizeOf(group) >= LEAST_MATCH;
    // Counted before hitBreakables() moves the bits. Hitting a breakable also uses up the shot,
    // with or without a match.
    const int numHits = sizeOf(touched & (mBreakables[0] | mBreakables[1] | mBreakables[2]));
    if (matches)
        popped |= group;
    if (numHits > 0)
        popped |= shot | hitBreakables(touched);

    const Cells left = mOccupied & ~popped;
    // Whatever no longer connects to the top row falls. This is looked for only when something has
    // popped.
    const Cells dropped = popped.any() ? left & ~flood(rowOf(mTopRow), left) : Cells();
    const Cells gone = popped | dropped;
    // Must be worked out before remove() clears the sets that it counts from.
    const Effect effect{
        .popped = sizeOf(popped & ~shot),
        .dropped = sizeOf(dropped & ~shot),
        .collected = sizeOf(gone & mCollectibles),
        .nearCollectibles = mCollectibles.any() ? sizeOf(gone & around(around(mCollectibles))) : 0,
        .wanted = BubbleCode::isStandard(wantedColor) ? sizeOf(gone & mColors[wantedColor]) : 0,
        .weakened = numHits + sizeOf((matches ? around(group) : touched) & mConcealed & ~gone),
        .leftBehind = (gone & shot).any() ? 0 : sizeOf(group),
    };
    remove(gone);
    return effect;
}

Board::Cells Board::blastedBy(Point cell) const
{
    Cells blasted;
    for (const Point& neighbor : cellsAround(cell)) {
        if (holds(neighbor) && mLineBlasts[indexOf(neighbor)])
            blasted |= rowOf(neighbor.y);
    }
    // play() has already added the shot, so a blast in the shot's own row takes the shot too.
    return blasted & mOccupied;
}

/// Returns those that crack.
Board::Cells Board::hitBreakables(const Cells& touched)
{
    const Cells cracked = mBreakables[0] & touched;
    // Going upwards moves a bubble down by one level per hit. Going downwards, one with 3 hit
    // points would pass through both steps and end at 1.
    for (size_t i = 1; i < mBreakables.size(); ++i) {
        mBreakables[i - 1] |= mBreakables[i] & touched;
        mBreakables[i] &= ~touched;
    }
    return cracked;
}

void Board::remove(const Cells& cells)
{
    const Cells kept = ~cells;
    for (Cells* kind : {&mOccupied, &mConcealed, &mLineBlasts, &mCollectibles})
        *kind &= kept;
    for (Cells& kind : mColors)
        kind &= kept;
    for (Cells& kind : mBreakables)
        kind &= kept;
}

/// The cells and all their neighbours, spare bits among them.
Board::Cells Board::around(const Cells& cells)
{
    // Bit 30 gives 30 and 31 here; the shifts below add 29, then 41 and 42, then 18 and 19.
    const Cells pairs = cells | cells << 1;
    return pairs | cells >> 1 | pairs << (BITS_PER_EVEN_ROW - 1) | pairs >> BITS_PER_EVEN_ROW;
}

// Grows by one ring of neighbours at a time until nothing is added. Masking at each step keeps
// spare bits from spreading.
Board::Cells Board::flood(Cells reached, const Cells& within)
{
    reached &= within;
    for (Cells before; before != reached;) {
        before = reached;
        reached = around(reached) & within;
    }
    return reached;
}

bool Board::holds(Point cell) const
{
    // Counts from the even row at or above mTopRow, since bits are laid out in pairs: from top row
    // 5, rows 5 to 19 are held.
    return cell.y >= mTopRow && cell.y < (mTopRow & ~1) + NUM_ROWS && cell.x >= 0 &&
           cell.x < C::rowLength(cell.y);
}

int Board::indexOf(Point cell) const
{
    // With top row 5, column 3 of row 7 is bit (3 - 2) * 23 + 12 + 3 = 38.
    return (cell.y / 2 - mTopRow / 2) * BITS_PER_TWO_ROWS + cell.y % 2 * BITS_PER_EVEN_ROW + cell.x;
}

Board::Cells Board::rowOf(int row) const
{
    return Cells((1U << C::rowLength(row)) - 1) << indexOf({0, row});
}

} // namespace plinkaroo
