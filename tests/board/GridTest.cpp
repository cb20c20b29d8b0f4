/*
 * Pins down the geometry of the staggered grid and the number ranges of bubble codes. Order
 * matters as much as membership in the neighbour lists, since a search that takes the first match
 * depends on it.
 */
#include "board/BubbleDef.h"
#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;

std::vector<Point> neighborCells(Point cell)
{
    const LevelGrid grid = makeEmptyGrid(C::NUM_BUBBLE_COLS, 3);
    std::vector<Point> cells;
    for (const BubbleDef& neighbor : neighborsOf(grid, cell))
        cells.push_back(neighbor.cell);
    return cells;
}

// Odd rows sit half a bubble to the right, so the cells below (0,1) are (1,2) and (0,2). Cell
// (10,1) is listed beside (10,0) although an odd row has only ten places: the limit is the array,
// not the row.
TEST(Grid, NeighborsComeClockwiseFromTheRightAndStayInsideTheArray)
{
    EXPECT_THAT(neighborCells({0, 0}), ElementsAre(Point(1, 0), Point(0, 1)));
    EXPECT_THAT(neighborCells({0, 1}),
                ElementsAre(Point(1, 1), Point(1, 2), Point(0, 2), Point(0, 0), Point(1, 0)));
    EXPECT_THAT(neighborCells({10, 0}), ElementsAre(Point(10, 1), Point(9, 1), Point(9, 0)));
}

TEST(Grid, EveryNeighborLiesOneDiameterAway)
{
    EXPECT_EQ(C::cellCenter({0, 0}), Vec2(1, 1));
    // One even and one odd row, because their diagonal neighbours have different column offsets.
    for (const Point& cell : {Point(4, 2), Point(4, 3)}) {
        for (const Point& neighbor : cellsAround(cell))
            EXPECT_NEAR(glm::distance(C::cellCenter(cell), C::cellCenter(neighbor)), C::BUBBLE_DIAMETER,
                        1e-9);
    }
}

TEST(BubbleCode, ACodeCarriesItsColorHitPointsOrKind)
{
    constexpr int NO = BubbleCode::INVALID;
    // Columns are code, colour, hit points and kind. Codes 20 and 50 carry a valid 0, so a caller
    // has to compare with INVALID instead of testing for zero. Code 45 yields colour 5, the
    // concealed form of a colour.
    const std::array<int, 4> cases[] = {{0, NO, NO, NO}, {7, 7, NO, NO},  {8, NO, NO, NO},  {9, NO, NO, NO},
                                        {20, NO, 0, NO}, {23, NO, 3, NO}, {30, NO, NO, NO}, {45, 5, NO, NO},
                                        {50, NO, NO, 0}, {53, NO, NO, 3}};
    for (const auto& expected : cases) {
        const int code = expected[0];
        EXPECT_EQ((std::array{code, BubbleCode::getColor(code), BubbleCode::getHitPoints(code),
                              BubbleCode::getCollectible(code)}),
                  expected);
    }
}

} // namespace
} // namespace plinkaroo
