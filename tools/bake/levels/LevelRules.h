#pragma once

#include "bake/levels/LevelSource.h"

#include <span>

// What the game's rules and its HUD take for granted. A breach is an Error that states the rule.

namespace plinkaroo {

void checkLevel(const LevelData& level);

/// A stage's last level is its showpiece: no one shot pops much of it, and the first stage's is drawn
/// whole. `level` is what `source` builds.
void checkFinale(const LevelSource& source, const LevelData& level);

/// The levels are numbered from 1, no two have the same grid, and whatever has a tutorial first appears
/// on the level that shows it. The Error also names the level.
void checkSequence(std::span<const LevelData> levels);

} // namespace plinkaroo
