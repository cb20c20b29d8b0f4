#pragma once

#include "board/BubbleDef.h"
#include "board/C.h"

#include <optional>
#include <vector>

namespace plinkaroo {

class GeneratorRandom;

/// Reworks a dealt grid so that a bubble without a neighbour of its colour gets one.
class MatchOptimizer {
public:
    /// With `manual` it only recolours, and neither adds a bubble nor removes one.
    MatchOptimizer(LevelGrid& grid, bool manual) : mGrid(grid), mManual(manual) {}

    /// For a grid whose cells and colours are mirrored, which they stay. It removes no bubble. A special
    /// bubble on an even row's centre is recoloured or copied like any other.
    void optimizeSymmetric(GeneratorRandom& random);
    /// A lone bubble that can get no partner is removed, whatever hung from it.
    void optimizePlain(bool symmetricLayout);

private:
    using Cells = std::vector<BubbleDef*>;

    Cells occupiedNeighbors(const BubbleDef& def, int columnLimit = C::NUM_BUBBLE_COLS);
    std::optional<int> smallestGroupAmong(const Cells& neighbors);
    int dfsMatchColors(BubbleDef& def);

    void optimizeLeftCell(BubbleDef& def);
    void optimizeCenter(BubbleDef& center, GeneratorRandom& random);
    void optimizeCell(BubbleDef& def, bool symmetricLayout);
    BubbleDef* firstVacancyBeside(const BubbleDef& def);
    void balance(const BubbleDef& added);

    LevelGrid& mGrid;
    bool mManual;
};

} // namespace plinkaroo
