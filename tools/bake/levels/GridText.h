#pragma once

#include "board/BubbleDef.h"

#include <string>
#include <string_view>
#include <vector>

// Grids drawn as text. assets/levels/README.md lists the symbols.

namespace plinkaroo {

/// Throws an Error for a symbol that is none.
int codeOfSymbol(std::string_view symbol);

/// "?" for a code that has none.
char symbolOf(int code);

/// "red" for BubbleCode::COLOR1, and so on; "?" for a code that is no colour that shows.
std::string_view nameOfColor(int code);

/// The codes of row `y` of a drawing, counted from 0, with spaces between its cells. A row of the wrong
/// length or a cell that is no bubble is an Error, which counts rows and cells from 1, as people do.
std::vector<int> readRow(std::string_view row, int y);

/// One row to a line, as readRow() reads it. Empty lines are skipped.
LevelGrid readGrid(std::string_view drawing);

/// What readGrid() reads, with the odd rows indented. A code without a symbol is drawn as "?".
std::string drawGrid(const LevelGrid& grid);

} // namespace plinkaroo
