#pragma once

#include "board/generator/LayoutDefinition.h"

// The steps that turn some filled cells of a generated grid into special bubbles.

namespace plinkaroo {

class GeneratorRandom;

/// Obstacles, breakables and line blasts in a random order, and then concealed bubbles. No obstacle is
/// seeded in the top five rows, and no obstacle or line blast in the bottom five.
void placeSpecialBubbles(LevelGrid& grid, const LayoutDefinition& def, GeneratorRandom& random);

/// Keeps the targets apart and out of the bottom five rows, and puts one of them into the top five, so
/// that the level has to be played to its end. Those that find no cell are left out. Targets of several
/// kinds are shuffled first, and with `shuffle` those of one kind too.
void placeTargets(LevelGrid& grid, const Objective& objective, bool shuffle, GeneratorRandom& random);

} // namespace plinkaroo
