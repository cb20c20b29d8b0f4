/*
 * Works out a shot's effect on a copy of the grid, and which cells a shot can reach. A Resolution
 * places the shot, then runs the steps in a fixed order, and they share the copied grid, the
 * shot's cell and the growing forecast. A step sees only bubbles that are still linked, so what an
 * earlier step cleared can't be hit, matched or recorded again. Both the group search and the
 * reachability search are breadth-first floods over neighbouring cells.
 */
#include "bake/levels/ShotForecast.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"
#include "board/LevelGenerator.h"

#include <algorithm>
#include <deque>

namespace plinkaroo {
namespace {

bool isInField(Point cell)
{
    return cell.y >= 0 && cell.x >= 0 && cell.x < C::rowLength(cell.y);
}

/// Carries out one shot on a copy of the grid, in which a bubble is in the graph while it is not
/// `isEmpty`. One that has left the graph keeps its code until the end, as it stays in the world's grid
/// until the solve is over; no later step touches it, and a line blast clears only the linked bubbles
/// of its row.
class Resolution {
public:
    Resolution(const LevelGrid& grid, Point cell, int color) : mGrid(grid), mShot(cell)
    {
        // A shot in row 5 of a grid of height 5 makes it 6 rows tall. The new cells need their own
        // coordinates, since later steps go by `def.cell`.
        const int height = std::max(grid.height(), cell.y + 1);
        mGrid.setHeight(height);
        for (int y = grid.height(); y < height; ++y) {
            for (int x = 0; x < mGrid.width(); ++x)
                mGrid[{x, y}] = {.cell = {x, y}};
        }
        for (BubbleDef& def : mGrid) {
            def.isEmpty = BubbleCode::isEmpty(def.code);
            def.isCulled = false;
        }
        BubbleDef& shot = mGrid[cell];
        require(shot.isEmpty && isInField(cell), "a shot needs a free cell");
        shot.code = color;
        shot.isEmpty = false;
    }

    // Can be called once per object, as it moves the forecast out.
    ShotForecast run()
    {
        blastRows();
        collectBeside();
        hitBreakables();
        popGroup();
        // This holds even if no group popped. The shot may already have gone with a blasted row or
        // its group, hence the check.
        if (mHasHitBreakable && isLinked(mShot))
            clear(mGrid[mShot]);
        dropIslands();

        mForecast.after = mGrid;
        for (BubbleDef& def : mForecast.after) {
            // Rebuilding each entry from its code and cell drops the marks and cull flags left by
            // the steps.
            def = {.code = def.isEmpty ? BubbleCode::NONE : def.code, .cell = def.cell};
            def.isEmpty = BubbleCode::isEmpty(def.code);
        }
        return std::move(mForecast);
    }

private:
    bool isLinked(Point cell) const { return mGrid.contains(cell) && !mGrid[cell].isEmpty; }

    /// The neighbours in the graph of a bubble that is in it, which are of a kind.
    template <typename Kind>
    std::vector<BubbleDef*> linkedAround(Point cell, Kind isOfKind)
    {
        std::vector<BubbleDef*> found;
        // Once a line blast in the shot's own row has cleared the shot, the later steps find no
        // neighbours and do nothing.
        if (!isLinked(cell))
            return found;
        for (BubbleDef& neighbor : neighborsOf(mGrid, cell)) {
            if (!neighbor.isEmpty && isOfKind(neighbor.code))
                found.push_back(&neighbor);
        }
        return found;
    }

    // Records the code as it is at this moment, so any reveal or damage has to come before the
    // call.
    void clear(BubbleDef& def)
    {
        def.isEmpty = true;
        if (def.cell != mShot)
            mForecast.removed.push_back(def);
    }

    void blastRows()
    {
        // The list is complete before any row is cleared, so two blasts beside the shot both fire
        // even if the first sweeps the second away. A blast that is merely swept away sets off
        // nothing.
        for (const BubbleDef* lineBlast : linkedAround(mShot, BubbleCode::isLineblast)) {
            for (Point cell{0, lineBlast->cell.y}; cell.x < mGrid.width(); ++cell.x) {
                if (isLinked(cell))
                    clear(mGrid[cell]);
            }
        }
    }

    void collectBeside()
    {
        for (BubbleDef* collectible : linkedAround(mShot, BubbleCode::isCollectible))
            clear(*collectible);
    }

    void hitBreakables()
    {
        for (BubbleDef* breakable : linkedAround(mShot, BubbleCode::isBreakable)) {
            mHasHitBreakable = true;
            breakable->code = std::max(breakable->code - 1, BubbleCode::BREAKABLE);
            if (BubbleCode::getHitPoints(breakable->code) == 0)
                clear(*breakable);
        }
    }

    void reveal(BubbleDef& def) { def.code = BubbleCode::getColor(def.code); }

    void popGroup()
    {
        std::vector<BubbleDef*> group;
        if (isLinked(mShot)) {
            // groupAt passes over marked bubbles, so stale marks would shorten the group.
            for (BubbleDef& def : mGrid)
                def.marked = false;
            group = groupAt(mGrid, mShot);
        }
        if (std::ssize(group) < C::MIN_MATCH)
            group.clear();

        // Revealed after the match, so that a revealed bubble never joins it.
        std::vector<BubbleDef*> touched = linkedAround(mShot, BubbleCode::isConcealed);
        // Gathered while the members are still linked, because linkedAround returns nothing for a
        // cleared cell. The clearing therefore waits until after the reveals.
        for (const BubbleDef* member : group)
            std::ranges::copy(linkedAround(member->cell, BubbleCode::isConcealed),
                              std::back_inserter(touched));
        for (BubbleDef* concealed : touched) {
            // A bubble beside two members is listed twice, and is no longer concealed the second
            // time.
            if (BubbleCode::isConcealed(concealed->code))
                reveal(*concealed);
        }

        for (BubbleDef* member : group)
            clear(*member);
        mForecast.popsGroup = !group.empty();
    }

    // Runs last, since any of the earlier steps can remove what a bubble hangs from.
    void dropIslands()
    {
        LevelGenerator::cullIslands(mGrid);
        for (BubbleDef& def : mGrid) {
            if (!def.isCulled)
                continue;
            if (BubbleCode::isConcealed(def.code))
                reveal(def);
            clear(def);
        }
    }

    LevelGrid mGrid;
    Point mShot;
    bool mHasHitBreakable = false;
    ShotForecast mForecast;
};

} // namespace

std::vector<BubbleDef*> groupAt(LevelGrid& grid, Point cell)
{
    const int code = grid[cell].code;
    std::vector<BubbleDef*> group{&grid[cell]};
    group.front()->marked = true;
    // The vector is both result and queue. It is walked by index because push_back may reallocate
    // it.
    for (size_t i = 0; i < group.size(); ++i) {
        for (BubbleDef& neighbor : neighborsOf(grid, group[i]->cell)) {
            // The exchange comes last, so only bubbles that join the group are marked.
            if (!neighbor.isEmpty && neighbor.code == code && !std::exchange(neighbor.marked, true))
                group.push_back(&neighbor);
        }
    }
    return group;
}

std::vector<Point> reachableCells(const LevelGrid& grid)
{
    const int below = grid.height();
    const auto isTaken = [&](Point cell) {
        return grid.contains(cell) && !BubbleCode::isEmpty(grid[cell].code);
    };
    const auto isFree = [&](Point cell) { return isInField(cell) && cell.y <= below && !isTaken(cell); };

    // Not of bool, whose vector hands out no references.
    Array2D<char> reached(grid.width(), below + 1);
    std::deque<Point> queue;
    // The row below the grid holds no bubbles, so all its cells are starting points. For a grid of
    // height 0 that is row 0, and its cells are returned as top-row cells.
    for (Point cell{0, below}; cell.x < C::rowLength(below); ++cell.x) {
        reached[cell] = 1;
        queue.push_back(cell);
    }
    for (; !queue.empty(); queue.pop_front()) {
        for (const Point& next : cellsAround(queue.front())) {
            // isFree goes first, as it rejects neighbours outside the field before they index
            // `reached`.
            if (isFree(next) && reached[next] == 0) {
                reached[next] = 1;
                queue.push_back(next);
            }
        }
    }

    std::vector<Point> cells;
    for (Point cell; cell.y <= below; ++cell.y) {
        for (cell.x = 0; cell.x < grid.width(); ++cell.x) {
            if (reached[cell] != 0 && (cell.y == 0 || std::ranges::any_of(cellsAround(cell), isTaken)))
                cells.push_back(cell);
        }
    }
    return cells;
}

ShotForecast forecastShot(const LevelGrid& grid, Point cell, int color)
{
    return Resolution(grid, cell, color).run();
}

} // namespace plinkaroo
