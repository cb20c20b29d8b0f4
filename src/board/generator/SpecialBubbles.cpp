/*
 * Overwrites the codes of filled cells with special bubbles and targets, leaving the grid's shape
 * alone. A Scatterer handles one kind: it sows all the seeds first and then lets clusters grow
 * from them. A cell that has become special is no longer plain, so kinds placed earlier get first
 * choice. Targets are dealt from a shuffled list of cells instead, and may replace special
 * bubbles.
 */
#include "board/generator/SpecialBubbles.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/generator/Steps.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace plinkaroo {
namespace {

/// The rows at the top and at the bottom that some kinds keep out of.
constexpr int MARGIN_ROWS = 5;
/// In rows above and below the seed.
constexpr int CLUSTER_REACH = 5;
constexpr int TARGET_SHUFFLES = 3;
constexpr int TRIES_TO_KEEP_APART = 99;

using Cells = std::deque<BubbleDef*>;

struct Rows {
    int first;
    int end;

    bool contain(const BubbleDef& def) const { return def.cell.y >= first && def.cell.y < end; }
};

struct Kind {
    Placement placement;
    int code;
    Rows rows;
};

bool isPlain(const BubbleDef& def)
{
    return !def.isEmpty && !BubbleCode::isSpecial(def.code);
}

std::vector<int> getRandomIndices(int count, GeneratorRandom& random)
{
    std::vector<int> left(count);
    std::iota(left.begin(), left.end(), 0);
    std::vector<int> order;
    // Each pick is replaced by the last index still left: for 3 entries, draws of 0, 0 and 0 give
    // the order 0, 2, 1.
    for (int last = count - 1; last >= 0; --last)
        order.push_back(std::exchange(left[random.randomRange(0, last)], int{left[last]}));
    return order;
}

/// Scatters one kind of special bubble over a grid.
class Scatterer {
public:
    Scatterer(LevelGrid& grid, const Kind& kind, GeneratorRandom& random)
        : mGrid(grid), mKind(kind), mRandom(random)
    {}

    void scatter()
    {
        const Placement& placement = mKind.placement;
        if (placement.probability == 0)
            return;
        const Cells seeds = sowSeeds();
        if (placement.minClusterSize <= 0)
            return;

        for (BubbleDef* seed : seeds) {
            // Cells added to the seed, so a size of 3 makes a cluster of up to 4. A range is drawn
            // from even if the seed then proves to be boxed in.
            const int size = placement.minClusterSize == placement.maxClusterSize
                                 ? placement.minClusterSize
                                 : mRandom.randomRange(placement.minClusterSize, placement.maxClusterSize);
            if (placement.clusterHorizontal)
                growAlongRow(*seed, size);
            else if (hasFreeNeighbors(*seed))
                growAround(*seed, size);
        }
    }

private:
    Cells sowSeeds()
    {
        Cells seeds;
        for (BubbleDef& def : mGrid) {
            // The draw is the last condition, so cells that aren't eligible take no value.
            if (mKind.rows.contain(def) && isPlain(def) &&
                mRandom.randomFloat() <= mKind.placement.probability) {
                def.code = mKind.code;
                def.isSpecialSeed = true;
                seeds.push_back(&def);
            }
        }
        return seeds;
    }

    void growAlongRow(const BubbleDef& seed, int size)
    {
        Point left = seed.cell;
        Point right = seed.cell;
        const auto extend = [&](Point& end, int direction) {
            const Point next{end.x + direction, end.y};
            if (size <= 0 || !mGrid.contains(next) || !isPlain(mGrid[next]))
                return false;
            mGrid[next].code = mKind.code;
            end = next;
            --size;
            return true;
        };
        // The sides take turns: a size of 3 adds left, right, left. When one side is blocked the
        // other goes on alone.
        for (bool growing = true; growing;) {
            growing = extend(left, -1);
            growing |= extend(right, 1);
        }
    }

    bool hasFreeNeighbors(const BubbleDef& seed) const
    {
        for (const BubbleDef& neighbor : neighborsOf(mGrid, seed.cell)) {
            // An empty cell counts, since growAround() passes through it.
            if (mKind.rows.contain(neighbor) && (neighbor.isEmpty || BubbleCode::isStandard(neighbor.code)))
                return true;
        }
        return false;
    }

    /// Breadth first, through empty and special cells too, taking new neighbours in a random order.
    void growAround(BubbleDef& seed, int size)
    {
        clearMarks(mGrid);
        seed.marked = true;
        Cells met;
        for (Cells queue{&seed}; !queue.empty(); queue.pop_front()) {
            BubbleDef& def = *queue.front();
            // The first cell beyond the reach ends the whole growth, even with size left over.
            if (size <= 0 || std::abs(def.cell.y - seed.cell.y) > CLUSTER_REACH)
                return;
            // The seed is no longer plain and doesn't count. Only the upper edge of the rows is
            // checked, so a cluster can reach below `end`.
            if (isPlain(def) && def.cell.y >= mKind.rows.first) {
                def.code = mKind.code;
                --size;
            }
            for (BubbleDef& neighbor : neighborsOf(mGrid, def.cell))
                met.push_back(&neighbor);
            // `met` isn't emptied between steps, so each step draws an order for all the cells met
            // so far, repeats included: up to 6 values, then up to 12. The marks keep a cell from
            // being queued twice.
            for (const int index : getRandomIndices(static_cast<int>(met.size()), mRandom)) {
                if (!std::exchange(met[index]->marked, true))
                    queue.push_back(met[index]);
            }
        }
    }

    LevelGrid& mGrid;
    Kind mKind;
    GeneratorRandom& mRandom;
};

Cells filledCells(LevelGrid& grid, Rows rows)
{
    Cells cells;
    for (BubbleDef& def : grid) {
        if (!def.isEmpty && rows.contain(def))
            cells.push_back(&def);
    }
    return cells;
}

bool touchesCollectible(const LevelGrid& grid, const BubbleDef& def)
{
    for (const BubbleDef& neighbor : neighborsOf(grid, def.cell)) {
        if (BubbleCode::isCollectible(neighbor.code))
            return true;
    }
    return false;
}

template <typename List>
auto takeLast(List& list)
{
    const auto last = list.back();
    list.pop_back();
    return last;
}

void spreadTargets(const LevelGrid& grid, Cells candidates, std::vector<int> targets)
{
    for (int tries = 0; !candidates.empty() && !targets.empty(); ++tries) {
        BubbleDef* candidate = takeLast(candidates);
        // Refused cells go to the front, to be tried again after the rest. The tries are counted
        // over all the targets together; from the 100th on, a cell is taken even beside a
        // collectible, so the loop ends.
        if (tries < TRIES_TO_KEEP_APART && touchesCollectible(grid, *candidate))
            candidates.push_front(candidate);
        else
            candidate->code = takeLast(targets);
    }
}

void placeTopTarget(LevelGrid& grid, int target, GeneratorRandom& random)
{
    Cells candidates = filledCells(grid, {0, MARGIN_ROWS});
    // Overwriting a target that already lies here would lose it.
    std::erase_if(candidates, [](const BubbleDef* def) { return BubbleCode::isCollectible(def->code); });
    if (candidates.empty())
        return;
    random.shuffle(candidates);
    const auto apart = std::ranges::find_if(
        candidates, [&](const BubbleDef* def) { return !touchesCollectible(grid, *def); });
    // The list is shuffled, so the first cell apart is a random one; another draw is taken only
    // when there is none.
    BubbleDef* chosen = apart != candidates.end() ? *apart : pickFrom(candidates, random);
    chosen->code = target;
}

} // namespace

void placeSpecialBubbles(LevelGrid& grid, const LayoutDefinition& def, GeneratorRandom& random)
{
    const Rows all{0, grid.height()};
    // With 30 rows, obstacles are sown in rows 5 to 24; with 10 or fewer, in none.
    const int aboveMargin = grid.height() - MARGIN_ROWS;
    const std::array<Kind, 3> kinds{{{def.obstacle, BubbleCode::OBSTACLE, {MARGIN_ROWS, aboveMargin}},
                                     {def.breakable, BubbleCode::BREAKABLE + def.breakable.hitPoints, all},
                                     {def.lineblast, BubbleCode::LINEBLAST, {0, aboveMargin}}}};

    for (const int index : getRandomIndices(static_cast<int>(kinds.size()), random))
        Scatterer(grid, kinds[index], random).scatter();
    Scatterer(grid, {def.conceal, BubbleCode::CONCEALED, all}, random).scatter();
}

void placeTargets(LevelGrid& grid, const Objective& objective, bool shuffle, GeneratorRandom& random)
{
    Cells candidates = filledCells(grid, {0, grid.height() - MARGIN_ROWS});
    std::vector<int> targets;
    // Amounts of 2 and 3 give a list of 5 entries; a negative amount adds none.
    for (const Target& target : objective.targets)
        targets.insert(targets.end(), std::max(target.amount, 0), target.type);
    if (candidates.empty() || targets.empty())
        return;

    // Shuffling the targets takes values between the shuffles of the cells, and so changes which
    // cells are chosen.
    const bool mixed = shuffle || std::ranges::count_if(objective.targets, &Target::isInUse) > 1;
    for (int i = 0; i < TARGET_SHUFFLES; ++i) {
        random.shuffle(candidates);
        if (mixed)
            random.shuffle(targets);
    }
    // Taken off before the list is moved away: of 5 targets, 4 are spread and 1 goes to the top.
    const int topTarget = takeLast(targets);
    spreadTargets(grid, std::move(candidates), std::move(targets));
    placeTopTarget(grid, topTarget, random);
}

} // namespace plinkaroo
