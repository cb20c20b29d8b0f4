/*
 * Translates between level grids and their drawings as text, with one table serving both
 * directions: the position of a symbol in it is the bubble's code. Reading goes from the drawing
 * to rows to single symbols, and an error picks up its cell and row on the way back.
 */
#include "bake/levels/GridText.h"

#include "bake/support/Words.h"
#include "board/C.h"
#include "engine/core/Strings.h"

#include <array>

namespace plinkaroo {
namespace {

// Stands both for codes without a symbol in the table and for whatever symbolOf() cannot draw.
constexpr char UNKNOWN = '?';

/// Indexed by code, ten to a group.
constexpr std::string_view SYMBOLS = ".RYGBPOT??"
                                     "#?????????"
                                     "?123??????"
                                     "=?????????"
                                     "?rygbpot??"
                                     "?SCF??????";
static_assert(SYMBOLS.size() == BubbleCode::MAX);

/// Indexed by colour.
constexpr std::array<std::string_view, BubbleCode::MAX_COLOR> COLOR_NAMES{
    "?", "red", "yellow", "green", "blue", "purple", "orange", "turquoise"};

/// Placeholders, for cells that get their colour when the level starts.
constexpr std::string_view ANY_COLOR = "*";
constexpr std::string_view ANY_CONCEALED = "~";

} // namespace

int codeOfSymbol(std::string_view symbol)
{
    // The placeholders come before the table, which does not have them. They share a code with red
    // and concealed red, so drawGrid() writes them back as "R" and "r".
    if (symbol == ANY_COLOR)
        return BubbleCode::COLOR1;
    if (symbol == ANY_CONCEALED)
        return BubbleCode::CONCEALED + BubbleCode::COLOR1;
    // "?" has to be refused by name, because the search would find it at the first gap in the
    // table, position 8.
    if (symbol.size() != 1 || symbol[0] == UNKNOWN || SYMBOLS.find(symbol) == std::string_view::npos)
        throw Error("\"" + std::string(symbol) + "\" is no bubble");
    // "Y" is at position 2, "#" at 10, "1" at 21 and "r" at 41.
    return static_cast<int>(SYMBOLS.find(symbol));
}

char symbolOf(int code)
{
    return code >= 0 && code < BubbleCode::MAX ? SYMBOLS[code] : UNKNOWN;
}

std::string_view nameOfColor(int code)
{
    return BubbleCode::isStandard(code) ? COLOR_NAMES[code] : "?";
}

std::vector<int> readRow(std::string_view row, int y)
{
    const std::string name = "row " + std::to_string(y + 1);
    const auto symbols = wordsOf(row);
    if (std::ssize(symbols) != C::rowLength(y))
        throw Error(name + " must have " + std::to_string(C::rowLength(y)) + " cells");
    std::vector<int> codes;
    for (const std::string_view symbol : symbols) {
        try {
            codes.push_back(codeOfSymbol(symbol));
        } catch (const Error& error) {
            // The cells before the faulty one are already in `codes`, so its size plus one is the
            // number of that cell.
            throw Error(name + ", cell " + std::to_string(codes.size() + 1) + ": " + error.what());
        }
    }
    return codes;
}

LevelGrid readGrid(std::string_view drawing)
{
    std::vector<std::string_view> rows = split(drawing, '\n');
    // Blank lines go before the rows are numbered, since the number of a row decides its length.
    std::erase_if(rows, [](std::string_view row) { return withoutMargins(row).empty(); });

    LevelGrid grid = makeEmptyGrid(C::NUM_BUBBLE_COLS, static_cast<int>(rows.size()));
    for (int y = 0; y < grid.height(); ++y) {
        const std::vector<int> codes = readRow(rows[y], y);
        // A slot beyond the row's length stays as makeEmptyGrid() left it.
        for (int x = 0; x < C::rowLength(y); ++x) {
            BubbleDef& def = grid[{x, y}];
            def.code = codes[x];
            def.isEmpty = BubbleCode::isEmpty(def.code);
        }
    }
    return grid;
}

std::string drawGrid(const LevelGrid& grid)
{
    std::string drawing;
    for (int y = 0; y < grid.height(); ++y) {
        drawing += y % 2 == 0 ? "" : " ";
        for (int x = 0; x < C::rowLength(y); ++x)
            drawing += {symbolOf(grid[{x, y}].code), ' '};
        // Turns the space after the last cell into the line break.
        drawing.back() = '\n';
    }
    return drawing;
}

} // namespace plinkaroo
