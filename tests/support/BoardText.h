#pragma once

#include "board/LevelData.h"

namespace plinkaroo {

class World;

/// Boards are drawn as text, one line to a row; a row may stop short of its end.
///
///     1 1 2 # - . .        . empty   1-7 colours   a-g concealed colours   # obstacle   - line blast
///      . A c X             A-C breakable, with 1 to 3 hit points           X-Z collectibles
LevelGrid gridOf(std::string_view picture);

/// A level that goes on and on: a hundred moves, for a score that is out of reach.
LevelData levelOf(std::string_view picture);

/// A board in one spelling, without its empty ends, so that two can be compared.
std::string boardOf(std::string_view picture);
std::string boardOf(const LevelGrid& grid);
std::string boardOf(const World& world);

} // namespace plinkaroo
