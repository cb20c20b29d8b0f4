#pragma once

#include "bake/levels/LevelSource.h"

#include <span>

// What the game's rules and its HUD take for granted. A breach is an Error that states the rule.

namespace plinkaroo {

void checkLevel(const LevelData& level);

/// A stage's last level is its showpiece: no one shot at its start pops or drops much of it, there is
/// a group to pop, and the first stage's is drawn whole. `level` is what `source` builds. The Error
/// states each rule on shots that the level breaks.
void checkFinale(const LevelSource& source, const LevelData& level);

/// The levels are numbered from 1, and whatever has a tutorial first appears on the level that shows it.
/// The Error also names the level.
void checkSequence(std::span<const LevelData> levels);

/// No two levels have the same grid, once the colours that are dealt are set aside: all of a level that
/// is dealt anew for each attempt, and those of the generated rows of one dealt once. The special
/// bubbles and the colours that are drawn count. The Error names both levels. `sources` are those
/// that `levels` were built from.
void checkGridsDiffer(std::span<const LevelSource> sources, std::span<const LevelData> levels);

} // namespace plinkaroo
