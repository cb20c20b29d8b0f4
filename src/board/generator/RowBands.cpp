/*
 * Shapes the grid by switching the cells' isEmpty marks. fillRowBands() draws the band of each row
 * in one of three ways: independent gaps, a mirrored staircase or two wandering ends.
 * bridgeEmptyRows() needs finished bands, since it looks at the rows on both sides, and
 * punchHoles() works within the run that a row holds. The random values come from one shared
 * source, so the order and number of draws are part of the result.
 */
#include "board/generator/RowBands.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"
#include "board/generator/Steps.h"

#include <algorithm>

namespace plinkaroo {
namespace {

using Layout = LayoutDefinition::Layout;

constexpr int LAST_COLUMN = C::NUM_BUBBLE_COLS - 1;
/// Leaves one cell of an even row.
constexpr int WIDEST_GAP = C::NUM_BUBBLE_COLS / 2;
/// The chance that a staircase turns round before it has to.
constexpr double TURN_PROBABILITY = 0.1;

bool isEven(int row)
{
    return row % 2 == 0;
}

void fillColumns(LevelGrid& grid, int y, int first, int last)
{
    // The clamping lets a staircase's end lie outside the row. A first column beyond the last
    // fills nothing.
    for (int x = std::max(first, 0); x <= std::min(last, C::rowLength(y) - 1); ++x)
        grid[{x, y}].isEmpty = false;
}

void fillBetweenGaps(LevelGrid& grid, int y, int left, int right)
{
    // In a row of 11, gaps of 2 and 3 fill columns 2 to 7. Gaps of 5 and 5 leave a row of 10
    // empty.
    fillColumns(grid, y, left, C::rowLength(y) - 1 - right);
}

void fillSymmetricStaircase(LevelGrid& grid, const Layout& layout, GeneratorRandom& random)
{
    const int widest = std::min(WIDEST_GAP, layout.maxDistWall);
    const bool narrowsOnEvenRows = random.test(0.25);
    bool narrowing = random.test(0.5);
    int gap = random.randomRange(layout.minDistWall, std::max(layout.minDistWall, widest - 1));

    for (int y = 0; y < grid.height(); ++y) {
        fillBetweenGaps(grid, y, gap, gap);
        // The band is down to one cell, as with gaps of 5 in a row of 11, and has to widen from
        // here.
        if (C::rowLength(y) - 2 * gap == 1) {
            if (narrowing)
                --gap;
            narrowing = false;
            continue;
        }
        // The gap grows on rows of one parity and shrinks on those of the other, so in a steady
        // direction it changes every other row.
        const bool isNarrowingRow = isEven(y) == narrowsOnEvenRows;
        if (narrowing != isNarrowingRow)
            continue;

        const bool atLimit = narrowing ? gap >= widest : gap <= layout.minDistWall;
        // At a limit no value is drawn. A row that turns keeps its gap.
        if (atLimit || random.test(TURN_PROBABILITY))
            narrowing = !narrowing;
        else
            gap += narrowing ? 1 : -1;
    }
}

/// The two ends of a band, each moving half a bubble a row, which is one column every other row.
class TwoEdgeStaircase {
public:
    // The ends start near the walls and move inwards. With a minimum of 0 the left one starts at
    // -1, and row 0 brings it to column 0.
    TwoEdgeStaircase(const Layout& layout, GeneratorRandom& random)
        : mRandom(random),
          mSymmetric(layout.symmetricLayout),
          mLow(layout.minDistWall),
          mHigh(LAST_COLUMN - layout.minDistWall),
          mLeft{std::max(mLow - 2, -1), true},
          mRight{std::min(mHigh + 1, LAST_COLUMN), false}
    {}

    void fill(LevelGrid& grid)
    {
        for (int y = 0; y < grid.height(); ++y) {
            const bool leftHit = advance(mLeft, y);
            const bool rightHit = advance(mRight, y);
            // Both ends have moved before either turns, so a turn first shows in the next row.
            // Ends within one column of each other don't turn by chance, and may cross.
            if (leftHit || rightHit)
                turn(leftHit || mSymmetric, rightHit || mSymmetric);
            else if (std::abs(mLeft.column - mRight.column) > 1)
                turnByChance();
            fillColumns(grid, y, std::min(mLeft.column, mRight.column),
                        std::max(mLeft.column, mRight.column));
        }
    }

private:
    struct Edge {
        int column;
        bool movesRight;
    };

    /// True when the edge has come to its limit.
    bool advance(Edge& edge, int y) const
    {
        // An end going right steps on even rows, one going left on odd rows.
        if (edge.movesRight == isEven(y))
            edge.column += edge.movesRight ? 1 : -1;
        return edge.movesRight ? edge.column >= mHigh : edge.column <= mLow;
    }

    void turn(bool left, bool right)
    {
        mLeft.movesRight ^= left;
        mRight.movesRight ^= right;
    }

    void turnByChance()
    {
        const auto wantsToTurn = [this](const Edge& edge, const Edge& limitedAtTheRight) {
            // The draw comes first, so it is taken whatever the columns are.
            return mRandom.test(TURN_PROBABILITY) &&
                   (edge.movesRight ? mLeft.column > 0 : limitedAtTheRight.column < mHigh);
        };
        // Drawn in a statement of its own, because the order in which arguments are evaluated
        // isn't fixed. Mirrored ends share this one draw.
        const bool left = wantsToTurn(mLeft, mSymmetric ? mLeft : mRight);
        turn(left, mSymmetric ? left : wantsToTurn(mRight, mRight));
    }

    GeneratorRandom& mRandom;
    bool mSymmetric;
    int mLow;
    int mHigh;
    Edge mLeft;
    Edge mRight;
};

void fillRandomGaps(LevelGrid& grid, const Layout& layout, GeneratorRandom& random)
{
    const auto drawGaps = [&] {
        const int left = random.randomRange(layout.minDistWall, layout.maxDistWall);
        return std::pair(
            left, layout.symmetricLayout ? left : random.randomRange(layout.minDistWall, layout.maxDistWall));
    };
    // The first gaps are not used, but every seed's grid depends on their being drawn.
    drawGaps();
    for (int y = 0; y < grid.height(); ++y) {
        const auto [left, right] = drawGaps();
        fillBetweenGaps(grid, y, left, right);
    }
}

std::vector<int> filledColumns(const LevelGrid& grid, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < C::rowLength(y); ++x) {
        if (!grid[{x, y}].isEmpty)
            columns.push_back(x);
    }
    return columns;
}

bool touchesRow(const LevelGrid& grid, Point cell, int row)
{
    for (const BubbleDef& neighbor : neighborsOf(grid, cell)) {
        if (neighbor.cell.y == row && !neighbor.isEmpty)
            return true;
    }
    return false;
}

void bridgeRow(LevelGrid& grid, int y, GeneratorRandom& random)
{
    const bool isLast = y == grid.height() - 1;
    std::vector<Point> candidates;
    for (Point cell{0, y}; cell.x < C::rowLength(y); ++cell.x) {
        // Row 0 has nothing above it and gets no candidates. Of two empty rows in succession
        // neither is filled: the first finds nothing below, and the second then nothing above.
        if (touchesRow(grid, cell, y - 1) && (isLast || touchesRow(grid, cell, y + 1)))
            candidates.push_back(cell);
    }
    random.shuffle(candidates);
    const int available = static_cast<int>(candidates.size());
    // Without candidates the range runs from 1 to 0; a value is still drawn, and the cap keeps the
    // size at 0.
    candidates.resize(std::min(random.randomRange(1, available), available));
    for (const Point& cell : candidates)
        grid[cell].isEmpty = false;
}

void makeHole(BubbleDef& def)
{
    def.isEmpty = def.isHole = true;
}

} // namespace

void fillRowBands(LevelGrid& grid, const Layout& layout, GeneratorRandom& random)
{
    // A symmetric staircase with a minimum of 0 goes to TwoEdgeStaircase, which then turns both
    // ends together.
    if (!layout.stairstep)
        fillRandomGaps(grid, layout, random);
    else if (layout.symmetricLayout && layout.minDistWall > 0 && layout.maxDistWall > 0)
        fillSymmetricStaircase(grid, layout, random);
    else
        TwoEdgeStaircase(layout, random).fill(grid);
}

void bridgeEmptyRows(LevelGrid& grid, GeneratorRandom& random)
{
    if (std::ranges::all_of(grid, &BubbleDef::isEmpty))
        return;
    for (int y = 0; y < grid.height(); ++y) {
        if (filledColumns(grid, y).empty())
            bridgeRow(grid, y, random);
    }
}

void punchHoles(LevelGrid& grid, const Layout& layout, GeneratorRandom& random)
{
    for (int y = 0; y < grid.height(); ++y) {
        const std::vector<int> band = filledColumns(grid, y);
        if (band.empty())
            continue;
        // The ends of the band stay filled: one of columns 2 to 7 can lose only 3 to 6.
        for (int x = band.front() + 1; x < band.back(); ++x) {
            // An empty neighbour, perhaps a hole just made, rules the cell out before a value is
            // drawn.
            if (grid[{x - 1, y}].isEmpty || grid[{x + 1, y}].isEmpty || !random.test(layout.holesProbability))
                continue;
            makeHole(grid[{x, y}]);
            if (layout.symmetricLayout)
                makeHole(grid[C::mirrorCell({x, y})]);
        }
    }
}

} // namespace plinkaroo
