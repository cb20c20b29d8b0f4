/*
 * Builds a grid step by step from a definition, or only recolours a stored one. generate() copies
 * the definition and seeds mRandom before the steps, which read both. The shape comes first, then
 * special bubbles, colours and match optimisation. Colours are dealt from a source of their own,
 * so a new colour seed leaves the draws for the shape unchanged.
 */
#include "board/LevelGenerator.h"

#include "board/BubbleGridNeighborIterator.h"
#include "board/C.h"
#include "board/generator/MatchOptimizer.h"
#include "board/generator/RowBands.h"
#include "board/generator/SpecialBubbles.h"
#include "board/generator/Steps.h"

#include <algorithm>

namespace plinkaroo {
namespace {

int seedOrFresh(int seed)
{
    return seed == LevelGenerator::FRESH_SEED ? unseeded().rounded(255, 65535) : seed;
}

// The concealed test comes first: such a cell stays concealed and only its colour changes. Other
// special codes are kept.
void deal(BubbleDef& def, int color)
{
    if (BubbleCode::isConcealed(def.code))
        def.code = BubbleCode::CONCEALED + color;
    else if (!BubbleCode::isSpecial(def.code))
        def.code = color;
}

int defaultSteps(const LayoutDefinition::Layout& layout)
{
    return LevelGenerator::ENABLE_ADD_SPECIAL_BUBBLES | LevelGenerator::ENABLE_ASSIGN_COLORS |
           (layout.optimizeMatches ? LevelGenerator::ENABLE_OPTIMIZE_MATCHES : 0) |
           (layout.holesProbability > 0 ? LevelGenerator::ENABLE_HOLES : 0);
}

void markHanging(LevelGrid& grid, BubbleDef& def)
{
    if (def.isEmpty || def.marked)
        return;
    // Marked before the recursion, or two neighbours would call each other without end.
    def.marked = true;
    for (BubbleDef& neighbor : neighborsOf(grid, def.cell))
        markHanging(grid, neighbor);
}

} // namespace

void LevelGenerator::colorForAttempt(LevelData& level, int seed)
{
    const LevelLayout& layout = level.meta.layout;
    if (layout.manual)
        return;
    // A new generator, so `seed` governs the dealing but not the draws of the optimisation.
    LevelGenerator generator;
    generator.assignStandardColors(level.grid, layout.colors, layout.symmetricColors, level.grid.height(),
                                   seed);
    if (layout.optimizeMatches)
        generator.optimizeMatches(level.grid, layout.symmetricLayout, layout.symmetricColors, layout.manual);
}

void LevelGenerator::assignStandardColors(LevelGrid& grid, std::span<const int> colors, bool symmetricColors,
                                          int numRows, int seed)
{
    // Checked before the first write, so a bad list leaves the grid as it was.
    if (colors.empty() || !std::ranges::all_of(colors, BubbleCode::isStandard))
        throw Error("no list of colours to deal from");

    GeneratorRandom dealer(seedOrFresh(seed));
    if (symmetricColors) {
        for (int y = 0; y < numRows; ++y) {
            // One draw serves a cell and its mirror. In a row of 11, x runs from 0 to 5 and cell 5
            // is its own mirror; in a row of 10, x stops at 4, whose mirror is 5.
            for (int x = 0; 2 * x < C::rowLength(y); ++x) {
                const int color = pickFrom(colors, dealer);
                deal(grid[{x, y}], color);
                deal(grid[C::mirrorCell({x, y})], color);
            }
        }
    } else {
        // Draws for empty and special cells too, so the colour a place is offered depends on the
        // seed and list, not on what the grid holds.
        for (BubbleDef& def : grid)
            deal(def, pickFrom(colors, dealer));
    }

    // The dealing gave empty cells a colour as well; this takes it back.
    for (BubbleDef& def : grid) {
        if (def.isEmpty)
            def.code = BubbleCode::NONE;
    }
}

void LevelGenerator::optimizeMatches(LevelGrid& grid, bool symmetricLayout, bool symmetricColors, bool manual)
{
    MatchOptimizer optimizer(grid, manual);
    if (symmetricLayout && symmetricColors)
        optimizer.optimizeSymmetric(mRandom);
    else
        optimizer.optimizePlain(symmetricLayout);
}

LevelGrid LevelGenerator::generate(const LayoutDefinition& def, int flags, int colorSeed)
{
    mDef = def;
    const LayoutDefinition::Layout& layout = mDef.layout;
    mRandom = GeneratorRandom(layout.randomSeed);
    LevelGrid grid = makeEmptyGrid(C::NUM_BUBBLE_COLS, layout.numRows);
    colorSeed = seedOrFresh(colorSeed);
    // Must come before the bit tests: -1 has every bit set and would switch on all the steps.
    if (flags == DEFAULT_STEPS)
        flags = defaultSteps(layout);

    fillRows(grid);
    fixEmptyRows(grid);
    if (flags & ENABLE_HOLES)
        addHoles(grid);
    // Follows the holes, which can cut a group loose, and precedes the special bubbles, so that
    // those go into what still hangs.
    cullIslands(grid);
    if (flags & ENABLE_ADD_SPECIAL_BUBBLES)
        addSpecialBubbles(grid);
    if (flags & ENABLE_ASSIGN_COLORS)
        assignStandardColors(grid, layout.colors, layout.symmetricColors, layout.numRows, colorSeed);
    if (flags & ENABLE_OPTIMIZE_MATCHES)
        optimizeMatches(grid, layout.symmetricLayout, layout.symmetricColors, layout.manual);
    return grid;
}

void LevelGenerator::fillRows(LevelGrid& grid)
{
    fillRowBands(grid, mDef.layout, mRandom);
}

void LevelGenerator::fixEmptyRows(LevelGrid& grid)
{
    bridgeEmptyRows(grid, mRandom);
}

void LevelGenerator::addHoles(LevelGrid& grid)
{
    punchHoles(grid, mDef.layout, mRandom);
}

void LevelGenerator::cullIslands(LevelGrid& grid)
{
    // Old marks would pass for hanging bubbles and stop the walk early.
    clearMarks(grid);
    for (BubbleDef& def : grid) {
        if (def.cell.y == 0)
            markHanging(grid, def);
    }
    for (BubbleDef& def : grid) {
        // Leaves the code alone; assignStandardColors later sets it to NONE.
        if (!def.isEmpty && !def.marked)
            def.isEmpty = def.isCulled = true;
    }
}

void LevelGenerator::addSpecialBubbles(LevelGrid& grid)
{
    placeSpecialBubbles(grid, mDef, mRandom);
    if (mDef.objective.levelObjective == LevelObjective::FreeTargets)
        placeTargets(grid, mDef.objective, mDef.shuffleTargets, mRandom);
}

} // namespace plinkaroo
