#pragma once

#include "board/BubbleDef.h"

#include <string>
#include <string_view>

// Grids drawn as text. assets/levels/README.md lists the symbols.

namespace plinkaroo {

/// Throws an Error for a symbol that is none.
int codeOfSymbol(std::string_view symbol);

/// "?" for a code that has none.
char symbolOf(int code);

/// "red" for BubbleCode::COLOR1, and so on; "?" for a code that is no colour that shows.
std::string_view nameOfColor(int code);

/// One row to a line, with spaces between its cells. Empty lines are skipped, and a row of the wrong
/// length is an Error.
LevelGrid readGrid(std::string_view drawing);

/// What readGrid() reads, with the odd rows indented. A code without a symbol is drawn as "?".
std::string drawGrid(const LevelGrid& grid);

} // namespace plinkaroo
