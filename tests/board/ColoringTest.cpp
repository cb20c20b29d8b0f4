/*
 * Checks how colours get onto a level and how lone bubbles are then given partners. Levels are
 * written as drawn text, read into a grid, changed by LevelGenerator and drawn again or compared
 * cell by cell. The Dealing tests cover which colour a cell gets and when it changes; the
 * MatchOptimisation test compares grids before and after.
 */
#include "bake/levels/GridText.h"
#include "board/C.h"
#include "board/LevelGenerator.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

// Colour 4 stands twice, so two of the four indices lead to it.
constexpr std::array COLORS{2, 4, 4, 7};

LevelGrid dealt(std::string_view drawing, bool symmetric, int seed)
{
    LevelGrid grid = readGrid(drawing);
    LevelGenerator().assignStandardColors(grid, COLORS, symmetric, grid.height(), seed);
    return grid;
}

// The two grids have the same size and seed but different contents. Wherever both hold a coloured
// bubble, the colour has to agree, concealed or not.
TEST(Dealing, ACellsColorDependsOnlyOnTheSeedAndItsPlace)
{
    const LevelGrid full =
        dealt("* * * * * * * * * * * \n * * * * * * * * * * \n * * * * * * * * * * *", false, 300);
    const LevelGrid mixed =
        dealt(". # 2 = S ~ * * * * * \n . . . . . . . . . . \n * . . . . . . . . . ~", false, 300);

    Random dealer(300);
    for (const BubbleDef& def : full) {
        // A number is drawn for every slot, even for the empty last one of the odd row. Drawing
        // only for filled slots would shift the colours of all cells after it.
        const int color = COLORS[dealer.rounded(0, 3)];
        EXPECT_EQ(def.code, def.isEmpty ? 0 : color);
        if (const int other = mixed[def.cell].code; BubbleCode::isColored(other)) {
            EXPECT_EQ(BubbleCode::getColor(other), color);
        }
    }
    // Cells that already hold something keep it. The ~ becomes a concealed bubble, drawn as a
    // lower-case letter.
    EXPECT_THAT(drawGrid(mixed), testing::ContainsRegex(R"(^\. # 2 = S [ybt] )"));
}

TEST(Dealing, SymmetricColorsReadTheSameFromBothWalls)
{
    for (int seed = 1; seed < 20; ++seed) {
        const LevelGrid grid = dealt("* ~ * * * * * * * * * \n * * * * * * * * * ~", true, seed);
        for (const BubbleDef& def : grid) {
            if (!def.isEmpty) {
                // Colours are compared, not codes, because a ~ may face a plain *: in the first
                // row, column 1 mirrors column 9.
                ASSERT_EQ(BubbleCode::getColor(def.code),
                          BubbleCode::getColor(grid[C::mirrorCell(def.cell)].code))
                    << "seed " << seed << ", cell (" << def.cell.x << "," << def.cell.y << ")";
            }
        }
    }
}

TEST(Dealing, EachAttemptGetsNewColorsUnlessTheLevelIsManual)
{
    const LevelData stored{{.layout = {.colors = {2, 3, 4}}},
                           readGrid("* * * * * * * * * * * \n * * * * * * * * * *")};
    // The level is taken by value, so each attempt starts from the undealt stars of the stored
    // level.
    const auto attempt = [](LevelData level, bool manual) {
        level.meta.layout.manual = manual;
        LevelGenerator::colorForAttempt(level);
        return drawGrid(level.grid);
    };
    // With 21 cells and three colours, two independent even deals would agree by chance about once
    // in ten billion runs.
    EXPECT_NE(attempt(stored, false), attempt(stored, false));
    EXPECT_EQ(attempt(stored, true), drawGrid(stored.grid));
    EXPECT_THROW(attempt({{}, stored.grid}, false), Error);
}

// Each case runs one row or small grid through optimizeMatches(). A lone bubble first looks for a
// coloured neighbour to join, then for a vacancy to fill, and is removed if it has neither.
// Neighbours are tried clockwise from the right, so on a tie G on the right beats Y on the left,
// and the first vacancy is the cell below right when the right one is taken.
TEST(MatchOptimisation, GivesLoneBubblesAPartner)
{
    enum Variant { Plain, MirroredLayout, Symmetric, Manual };
    const struct {
        const char* what;
        Variant variant;
        const char* before;
        const char* after;
    } cases[] = {
        {"joins the smaller group", Plain, "Y Y R G G G . . . . .", "Y Y Y G G G . . . . ."},
        {"joins the earlier neighbour on a tie", Plain, "Y Y R G G . . . . . .", "Y Y G G G . . . . . ."},
        {"counts a concealed partner", Plain, "Y Y R r . . . . . . .", "Y Y R r . . . . . . ."},
        {"fills the first vacancy", Plain, ". . R # . . . . . . . \n . . . . . . . . . .",
         ". . R # . . . . . . . \n . . R . . . . . . ."},
        {"never fills an odd row's last slot", Plain, ". . . . . . . . . # R \n . . . . . . . . . .",
         ". . . . . . . . . # R \n . . . . . . . . . R"},
        {"removes a bubble that is shut in", Plain, "# R 1 . . . . . . . .", "# . 1 . . . . . . . ."},
        {"neither fills nor removes", Manual, "# R 1 . G . . . . . .", "# R 1 . G . . . . . ."},
        {"mirrors a filling in the colour there", MirroredLayout, "R . . . . . . . . . b",
         "R R . . . . . . . B b"},
        {"mirrors a filling with a special", MirroredLayout, "R . . . . . . . . . 2",
         "R R . . . . . . . 2 2"},
        {"recolours both halves", Symmetric, "Y Y R . . . . . R Y Y", "Y Y Y . . . . . Y Y Y"},
        {"gives the centre two wings", Symmetric, "Y Y . . . G . . . Y Y", "Y Y . . G G G . . Y Y"},
        {"copies a special centre", Symmetric, ". . . . . # . . . . .", ". . . . # # # . . . ."},
        {"gives a surrounded centre the rarest colour", Symmetric,
         ". . . . . . . . . . . \n . . . G G G G . . . \n . . . Y Y # Y Y . . . \n . . . . # # . . . .",
         ". . . . . . . . . . . \n . . . G G G G . . . \n . . . Y Y Y Y Y . . . \n . . . . # # . . . ."},
    };
    for (const auto& each : cases) {
        LevelGrid grid = readGrid(each.before);
        // MirroredLayout sets only the first flag: a filling is copied to the other side but takes
        // the colour found there, so R R faces B b. Symmetric sets both, and the colours are
        // mirrored as well.
        LevelGenerator().optimizeMatches(grid, each.variant == MirroredLayout || each.variant == Symmetric,
                                         each.variant == Symmetric, each.variant == Manual);
        EXPECT_EQ(drawGrid(grid), drawGrid(readGrid(each.after))) << each.what;
        // Filling and removing must change the code and the empty flag together, which the drawn
        // text alone might not reveal.
        for (const BubbleDef& def : grid)
            EXPECT_EQ(def.isEmpty, def.code == 0) << each.what;
    }
}

} // namespace
} // namespace plinkaroo
