/*
 * Turns one level's description into a finished grid, with generated rows on top and drawn rows
 * beneath. The drawing is parsed first, because the targets it already holds are subtracted from
 * what the generator has to place. The generated rows are shaped, mirrored if asked and then
 * coloured, before the two parts are joined.
 */
#include "bake/levels/LevelSource.h"

#include "bake/levels/GridText.h"
#include "board/C.h"
#include "board/LevelGenerator.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr int SHAPE_AND_SPECIALS = LevelGenerator::ENABLE_HOLES | LevelGenerator::ENABLE_ADD_SPECIAL_BUBBLES;

// The generator mirrors the shape but not the special bubbles, and the match optimisation of a
// symmetric level would paint over those that have no twin, or that sit on the centre.
void mirrorLeftHalf(LevelGrid& grid)
{
    for (BubbleDef& def : grid) {
        const Point mirror = C::mirrorCell(def.cell);
        if (mirror.x == def.cell.x) {
            def.code = BubbleCode::NONE;
        } else if (mirror.x > def.cell.x) {
            grid[mirror] = def;
            grid[mirror].cell = mirror;
        }
    }
    // Emptying the centre can cut bubbles off from the top, so islands are culled after the
    // mirroring.
    LevelGenerator::cullIslands(grid);
}

LevelGrid generateRows(LayoutDefinition def, const LevelMeta& meta, const LevelGrid& drawn)
{
    // Assigns only the LevelLayout part, so the seed, row count and wall distances of the
    // generated rows stay.
    static_cast<LevelLayout&>(def.layout) = meta.layout;
    def.objective = meta.objective;
    // With a target of 5 and 2 of that type drawn, the generator is asked for 3.
    for (Target& target : def.objective.targets)
        target.amount -= static_cast<int>(std::ranges::count(drawn, target.type, &BubbleDef::code));
    const LayoutDefinition::Layout& layout = def.layout;

    LevelGenerator generator;
    LevelGrid grid = generator.generate(def, SHAPE_AND_SPECIALS, layout.randomSeed);
    if (layout.symmetricLayout)
        mirrorLeftHalf(grid);
    generator.assignStandardColors(grid, layout.colors, layout.symmetricColors, layout.numRows,
                                   layout.randomSeed);
    if (layout.manual && layout.optimizeMatches)
        generator.optimizeMatches(grid, layout.symmetricLayout, layout.symmetricColors, /*manual=*/true);
    return grid;
}

void appendRows(LevelGrid& grid, const LevelGrid& lower)
{
    const int firstRow = grid.height();
    // After 3 generated rows, drawn row 0 would become row 3, which has the other parity and so a
    // different offset.
    if (firstRow % 2 != 0 && lower.height() > 0)
        throw Error("a drawing can follow only an even number of generated rows");
    grid.setHeight(firstRow + lower.height());
    for (BubbleDef def : lower) {
        def.cell.y += firstRow;
        grid[def.cell] = def;
    }
}

} // namespace

LevelData LevelSource::build() const
{
    const LevelGrid drawn = readGrid(drawing);
    LevelData level{meta,
                    generated ? generateRows(*generated, meta, drawn) : LevelGrid(C::NUM_BUBBLE_COLS, 0)};
    appendRows(level.grid, drawn);
    // The generated rows have their colours by now, so the flags that steered the dealing are
    // dropped.
    if (meta.layout.manual)
        level.meta.layout = {.colors = meta.layout.colors, .manual = true};
    return level;
}

int LevelSource::firstDrawnRow(const LevelData& level) const
{
    return level.grid.height() - readGrid(drawing).height();
}

} // namespace plinkaroo
