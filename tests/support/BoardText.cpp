/*
 * Translates between pictures of boards and the grids of the game. Reading and drawing share one
 * table, in which the position of a symbol is its bubble code, so the two directions cannot drift
 * apart. Pictures are parsed into a level grid, and both level grids and live worlds are drawn by
 * the same template, which gives equal boards equal text.
 */
#include "support/BoardText.h"

#include "engine/core/Strings.h"
#include "game/world/World.h"

namespace plinkaroo {
namespace {

/// By bubble code.
constexpr std::string_view SYMBOLS = ".1234567??"
                                     "#?????????"
                                     "?ABC??????"
                                     "-?????????"
                                     "?abcdefg??"
                                     "?XYZ??????";

constexpr int OUT_OF_REACH = 1'000'000;

int codeOf(char symbol)
{
    // The index is the code: '#' gives 10, 'A' gives 21 and 'a' gives 41. An unknown symbol is an
    // error, not an empty cell.
    const size_t code = SYMBOLS.find(symbol);
    require(code != std::string_view::npos, "no bubble has this symbol");
    return static_cast<int>(code);
}

template <typename Grid, typename CodeOfEntry>
std::string draw(const Grid& grid, CodeOfEntry codeOfEntry)
{
    std::string picture;
    for (int row = 0; row < grid.height(); ++row) {
        // Odd rows are indented by one space, as they are shifted on the board.
        std::string line(row & 1, ' ');
        for (int column = 0; column < grid.width(); ++column)
            line += {SYMBOLS.at(codeOfEntry(grid[{column, row}])), ' '};
        // For a row without bubbles find_last_not_of() gives npos, and adding 1 wraps to 0, so the
        // whole line is erased. The same holds for an empty board below.
        picture += "\n" + line.erase(line.find_last_not_of(". ") + 1);
    }
    return picture.erase(picture.find_last_not_of('\n') + 1);
}

} // namespace

LevelGrid gridOf(std::string_view picture)
{
    std::vector<std::string> rows;
    // Spaces do not count, and blank lines are dropped. An empty row between others therefore
    // needs at least one dot, or the rows below it move up.
    for (const std::string_view line : split(picture, '\n')) {
        std::string symbols(line);
        std::erase(symbols, ' ');
        if (!symbols.empty())
            rows.push_back(symbols);
    }

    LevelGrid grid = makeEmptyGrid(C::NUM_BUBBLE_COLS, static_cast<int>(rows.size()));
    for (BubbleDef& def : grid) {
        const std::string& row = rows[def.cell.y];
        // The limit depends on the row, since not all rows need have the same length.
        require(std::ssize(row) <= C::rowLength(def.cell.y), "the row is too long");
        // Cells beyond the end of a short row become empty.
        def.code = def.cell.x < std::ssize(row) ? codeOf(row[def.cell.x]) : BubbleCode::NONE;
        def.isEmpty = BubbleCode::isEmpty(def.code);
    }
    return grid;
}

LevelData levelOf(std::string_view picture)
{
    return {.meta = {.id = 1,
                     .objective = {.scoreStars = {OUT_OF_REACH, OUT_OF_REACH, OUT_OF_REACH}, .numMoves = 100},
                     .layout = {.colors = {1, 2, 3}, .manual = true}},
            .grid = gridOf(picture)};
}

std::string boardOf(std::string_view picture)
{
    // Parsing and drawing again removes differences in spacing and in trailing dots.
    return boardOf(gridOf(picture));
}

std::string boardOf(const LevelGrid& grid)
{
    return draw(grid, [](const BubbleDef& def) { return def.code; });
}

std::string boardOf(const World& world)
{
    return draw(world.grid, [](const Bo* bubble) { return bubble ? bubble->code : BubbleCode::NONE; });
}

} // namespace plinkaroo
