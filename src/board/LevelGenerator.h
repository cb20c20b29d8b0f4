#pragma once

#include "board/generator/GeneratorRandom.h"
#include "board/generator/LayoutDefinition.h"

#include <span>

namespace plinkaroo {

/// Colours a level's grid for an attempt, and builds new grids from definitions. The steps' workings
/// are in generator/.
class LevelGenerator {
public:
    /// The steps of generate() that can be switched.
    static constexpr int ENABLE_ADD_SPECIAL_BUBBLES = 1;
    static constexpr int ENABLE_ASSIGN_COLORS = 2;
    static constexpr int ENABLE_OPTIMIZE_MATCHES = 4;
    static constexpr int ENABLE_HOLES = 8;
    /// Whichever steps the definition asks for.
    static constexpr int DEFAULT_STEPS = -1;
    /// Draws a seed from the unseeded source.
    static constexpr int FRESH_SEED = -1;

    /// What every start of a level does: unless the layout is manual, deals new colours and then, if
    /// the layout asks for it, optimises the matches.
    static void colorForAttempt(LevelData& level, int seed = FRESH_SEED);

    /// Deals one of `colors` to every standard and concealed cell; the symmetric dealing covers
    /// `numRows`. An empty list, or one with anything but colours in it, is an Error.
    void assignStandardColors(LevelGrid& grid, std::span<const int> colors, bool symmetricColors, int numRows,
                              int seed = FRESH_SEED);

    /// Gives each bubble a neighbour of its colour. Unless `manual`, it may add and remove bubbles.
    void optimizeMatches(LevelGrid& grid, bool symmetricLayout, bool symmetricColors, bool manual);

    /// The same definition and colour seed always give the same grid.
    LevelGrid generate(const LayoutDefinition& def, int flags = DEFAULT_STEPS, int colorSeed = FRESH_SEED);

    /// The steps of generate(), in its order. They follow the definition that it was last given.
    void fillRows(LevelGrid& grid);
    void fixEmptyRows(LevelGrid& grid);
    void addHoles(LevelGrid& grid);
    /// Empties every group that does not hang from the top row.
    static void cullIslands(LevelGrid& grid);
    void addSpecialBubbles(LevelGrid& grid);

private:
    /// The draws of the steps and of the match optimisation, all from one source, which generate() seeds
    /// from the layout.
    GeneratorRandom mRandom;
    LayoutDefinition mDef;
};

} // namespace plinkaroo
