#pragma once

#include "board/generator/LayoutDefinition.h"

// The steps that give a generated grid its shape. They set only the cells' marks, never their codes.

namespace plinkaroo {

class GeneratorRandom;

/// Fills one run of cells in each row.
void fillRowBands(LevelGrid& grid, const LayoutDefinition::Layout& layout, GeneratorRandom& random);

/// Fills some of the cells of an empty row that would join the rows above and below it.
void bridgeEmptyRows(LevelGrid& grid, GeneratorRandom& random);

/// Empties single cells between two filled ones.
void punchHoles(LevelGrid& grid, const LayoutDefinition::Layout& layout, GeneratorRandom& random);

} // namespace plinkaroo
