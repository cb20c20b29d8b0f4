/*
 * Runs LevelGenerator over many seeds and checks rules that each grid must obey, besides a few
 * small grids compared in full. definition() supplies a plain layout that a test then adjusts. The
 * helpers reduce a grid to its outline, to the rows that hold a code, or to the cells of its
 * targets, so that random colours do not disturb a comparison. Tests that skip unsuitable seeds or
 * rely on a difference also count the cases, so they cannot pass without having tested anything.
 */
#include "board/LevelGenerator.h"

#include "bake/levels/GridText.h"
#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

constexpr int NUM_SEEDS = 60;
// Passed in place of DEFAULT_STEPS, so that no optional step runs and only the outline is built.
constexpr int SHAPE_ONLY = 0;

LayoutDefinition definition(int seed, int numRows = 20)
{
    LayoutDefinition def;
    def.layout.colors = {1, 2, 3};
    def.layout.randomSeed = seed;
    def.layout.numRows = numRows;
    return def;
}

// Takes a copy and turns each filled cell into the same obstacle, so two grids with equal outlines
// draw the same text whatever their colours.
std::string shapeOf(LevelGrid grid)
{
    for (BubbleDef& def : grid)
        def.code = def.isEmpty ? BubbleCode::NONE : BubbleCode::OBSTACLE;
    return drawGrid(grid);
}

// Gives one entry per matching bubble, not per row, so the size of the result is a bubble count.
// Entries follow the grid's order, which makes the first one the topmost row.
std::vector<int> rowsHolding(const LevelGrid& grid, int code)
{
    std::vector<int> rows;
    for (const BubbleDef& def : grid) {
        if (def.code == code)
            rows.push_back(def.cell.y);
    }
    return rows;
}

// Yields the full row length for an empty row, which the staircase test uses to stop.
int leftGap(const LevelGrid& grid, int y)
{
    int x = 0;
    while (x < C::rowLength(y) && grid[{x, y}].isEmpty)
        ++x;
    return x;
}

TEST(LevelGenerator, TheSameDefinitionAndColorSeedGiveTheSameGrid)
{
    LayoutDefinition def = definition(5);
    def.layout.maxDistWall = 3;
    def.layout.holesProbability = 0.2;
    def.layout.optimizeMatches = true;
    def.conceal = {0.1, 1, 4};

    // One generator serves all three calls, so nothing left over from a call may influence the
    // next.
    LevelGenerator generator;
    const LevelGrid first = generator.generate(def, LevelGenerator::DEFAULT_STEPS, 9);
    EXPECT_TRUE(std::ranges::equal(first, generator.generate(def, LevelGenerator::DEFAULT_STEPS, 9)));
    // The layout seed is unchanged but no colour seed is given, so this grid has to differ from
    // the first.
    EXPECT_NE(drawGrid(first), drawGrid(generator.generate(def)));
}

TEST(LevelGenerator, BandsKeepTheirGapsAndHolesAlternate)
{
    LayoutDefinition def = definition(1, 2);
    // A distance of exactly 1 leaves one free cell at either wall: nine bubbles in a row of 11,
    // eight in a row of 10.
    def.layout.minDistWall = def.layout.maxDistWall = 1;
    EXPECT_EQ(shapeOf(LevelGenerator().generate(def)), ". # # # # # # # # # .\n"
                                                       " . # # # # # # # # .\n");
    // Even at probability 1 a hole needs a bubble on both sides. In the second row column 8 stays
    // filled because the gap at the wall follows it.
    def.layout.holesProbability = 1;
    EXPECT_EQ(shapeOf(LevelGenerator().generate(def)), ". # . # . # . # . # .\n"
                                                       " . # . # . # . # # .\n");
}

TEST(LevelGenerator, SymmetricStaircasesAreMirroredAndMoveOneStepAtATime)
{
    for (int seed = 0; seed < NUM_SEEDS; ++seed) {
        LayoutDefinition def = definition(seed, 40);
        def.layout.stairstep = def.layout.symmetricLayout = true;
        def.layout.minDistWall = seed % 3; // 0 takes the two-edge staircase
        def.layout.maxDistWall = 4;
        const LevelGrid grid = LevelGenerator().generate(def, SHAPE_ONLY);
        SCOPED_TRACE(shapeOf(grid));

        for (const BubbleDef& cell : grid)
            ASSERT_TRUE(cell.isEmpty || !grid[C::mirrorCell(cell.cell)].isEmpty);
        // Stops at the first empty row, where there is no left edge to compare.
        for (int y = 1; y < grid.height() && leftGap(grid, y) < C::rowLength(y); ++y) {
            ASSERT_LE(std::abs(leftGap(grid, y) - leftGap(grid, y - 1)), 1);
        }
    }
}

TEST(LevelGenerator, AnEmptyRowIsBridgedOnlyWhereItTouchesBothSides)
{
    LevelGrid grid = readGrid(R"(. . . . . . . . . . .
                                  R R . . . . . . . R
                                 . . . . . . . . . . .
                                  . . R . . . . . . .
                                 . . . . . . . . . . R
                                  . . . . . . . . . .)");
    // In row 2 only column 2 touches a bubble above, (1,1), and one below, (2,3). The top row has
    // nothing above it and stays empty. The last row needs contact only with the row above, so
    // (9,5) is filled under (10,4).
    LevelGenerator().fixEmptyRows(grid);
    EXPECT_EQ(shapeOf(grid), ". . . . . . . . . . .\n"
                             " # # . . . . . . . #\n"
                             ". . # . . . . . . . .\n"
                             " . . # . . . . . . .\n"
                             ". . . . . . . . . . #\n"
                             " . . . . . . . . . #\n");
}

TEST(LevelGenerator, GroupsThatDoNotHangFromTheTopRowAreCulled)
{
    LevelGrid grid = readGrid(". . . R . . . . . . . \n . . R . . R R . . . \n . R R . . . R . . . .");
    // Only (3,0) is in the top row. The bubbles at (5,1), (6,1) and (6,2) touch each other but not
    // its group, so they go, and the emptied cells keep a mark that they were culled.
    LevelGenerator::cullIslands(grid);
    EXPECT_EQ(shapeOf(grid), ". . . # . . . . . . .\n . . # . . . . . . .\n. # # . . . . . . . .\n");
    EXPECT_EQ(std::ranges::count_if(grid, &BubbleDef::isCulled), 3);
}

TEST(LevelGenerator, SpecialBubblesKeepToTheirRows)
{
    LayoutDefinition def = definition(3, 12);
    // At probability 1 obstacles fill all the cells they are allowed: row 5 with 10 and row 6 with
    // 11 make 21.
    def.obstacle.probability = 1;
    EXPECT_THAT(rowsHolding(LevelGenerator().generate(def), 10),
                AllOf(testing::SizeIs(21), Each(AllOf(Ge(5), Le(6)))));

    def.obstacle.probability = 0;
    // Both kinds compete for every cell. Code 30 wins rows 0 to 6, which hold 4 * 11 + 3 * 10 = 74
    // cells. Rows 7 to 11 hold 3 * 10 + 2 * 11 = 52 and get 44, the concealed form of colour 4.
    def.lineblast.probability = def.conceal.probability = 1;
    def.layout.colors = {4};
    const LevelGrid grid = LevelGenerator().generate(def);
    EXPECT_THAT(rowsHolding(grid, 30), AllOf(testing::SizeIs(74), Each(Le(6))));
    EXPECT_THAT(rowsHolding(grid, 44), AllOf(testing::SizeIs(52), Each(Ge(7))));
}

TEST(LevelGenerator, AClusterGrowsAlongItsSeedsRowOrRoundASeedWithRoomBesideIt)
{
    int numSingleSeeds = 0;
    for (int seed = 0; seed < 4 * NUM_SEEDS; ++seed) {
        LayoutDefinition def = definition(seed, 8);
        // Three bubbles join each seed, making four, and 2 hit points give code 22. Even seeds
        // grow along the row, odd ones round the seed.
        def.breakable = {{0.012, 3, 3, seed % 2 == 0}, 2};
        const LevelGrid grid = LevelGenerator().generate(def);
        // With several seeds the clusters could not be told apart by counting, and with none there
        // is nothing to check.
        if (std::ranges::count_if(grid, &BubbleDef::isSpecialSeed) != 1)
            continue;
        ++numSingleSeeds;
        const Point at = std::ranges::find_if(grid, &BubbleDef::isSpecialSeed)->cell;
        // The unused last slot of an odd row lies inside the array and is empty, so it counts as
        // room too. A seed without any vacant neighbour stays alone.
        const auto isVacant = [&](Point cell) { return grid.contains(cell) && grid[cell].isEmpty; };
        if (def.breakable.clusterHorizontal)
            EXPECT_THAT(rowsHolding(grid, 22), ElementsAre(at.y, at.y, at.y, at.y));
        else
            EXPECT_EQ(rowsHolding(grid, 22).size(), std::ranges::any_of(cellsAround(at), isVacant) ? 4 : 1);
    }
    // Guards against the skip above discarding nearly all of the 240 grids.
    EXPECT_GT(numSingleSeeds, NUM_SEEDS);
}

TEST(LevelGenerator, TargetsLieApartAndOneOfThemNearTheTop)
{
    for (int seed = 0; seed < NUM_SEEDS; ++seed) {
        LayoutDefinition def = definition(seed);
        def.objective.targets = {{{51, 4}, {53, 3}}};
        // Targets are listed but the default objective does not ask for them, so none may appear.
        EXPECT_THAT(rowsHolding(LevelGenerator().generate(def), 51), testing::IsEmpty());

        def.objective.levelObjective = LevelObjective::FreeTargets;
        const LevelGrid grid = LevelGenerator().generate(def);
        EXPECT_THAT(rowsHolding(grid, 51), AllOf(testing::SizeIs(4), Each(Le(14))));
        EXPECT_THAT(rowsHolding(grid, 53), AllOf(testing::SizeIs(3), Each(Le(14))));
        // The first entry of each list is its topmost row, so the smaller one belongs to the
        // highest target of either kind.
        EXPECT_LE(std::min(rowsHolding(grid, 51).at(0), rowsHolding(grid, 53).at(0)), 4);
        for (const BubbleDef& cell : grid) {
            for (const BubbleDef& neighbor : neighborsOf(grid, cell.cell))
                EXPECT_FALSE(BubbleCode::isCollectible(cell.code) &&
                             BubbleCode::isCollectible(neighbor.code));
        }
    }
}

/// As "column,row" in the grid's order, whatever their kind.
std::vector<std::string> targetCells(const LevelGrid& grid)
{
    std::vector<std::string> cells;
    for (const BubbleDef& def : grid) {
        if (BubbleCode::isCollectible(def.code))
            cells.push_back(std::to_string(def.cell.x) + "," + std::to_string(def.cell.y));
    }
    return cells;
}

// Compares three grids per seed, each with seven targets: four and three of two kinds, seven of
// one kind, and seven of one kind shuffled. Only the shuffled one has to use the same cells as the
// mixed grid.
TEST(LevelGenerator, ShuffledTargetsOfOneKindTakeTheCellsThatSeveralKindsWould)
{
    int numMoved = 0;
    for (int seed = 0; seed < NUM_SEEDS; ++seed) {
        LayoutDefinition def = definition(seed);
        def.objective = {.levelObjective = LevelObjective::FreeTargets, .targets = {{{51, 4}, {53, 3}}}};
        const auto mixed = targetCells(LevelGenerator().generate(def));
        def.objective.targets = {{{51, 7}}};
        numMoved += targetCells(LevelGenerator().generate(def)) != mixed ? 1 : 0;
        def.shuffleTargets = true;
        const LevelGrid shuffled = LevelGenerator().generate(def);
        EXPECT_EQ(targetCells(shuffled), mixed) << seed;
        EXPECT_THAT(rowsHolding(shuffled, 51), testing::SizeIs(mixed.size())) << seed;
    }
    // Unshuffled, most grids would get other cells.
    EXPECT_GT(numMoved, NUM_SEEDS / 2);
}

} // namespace
} // namespace plinkaroo
