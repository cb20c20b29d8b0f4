/*
 * Turns short level sources into a baked level file, or into the error that must come of them. The
 * fixture puts the text of one stage into a temporary folder; baking, reading and tuning then work
 * on that folder, and the tests compare the built levels, the rewritten text or a part of an
 * error's message. Cases of an ordinary level are appended to TWO_LEVELS as level 3, those of a
 * stage's last level to levelsBeforeTheFirstFinale as the rest of level 20. Both beginnings must
 * keep the rules themselves, or their faults would show in the cases built on them.
 */
#include "bake/levels/LevelBaker.h"

#include "bake/levels/GridText.h"
#include "bake/levels/LevelRules.h"
#include "bake/levels/StageFiles.h"
#include "bake/support/Files.h"
#include "board/C.h"
#include "board/LevelBytes.h"
#include "board/StageInfo.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view TWO_LEVELS = R"(# A comment
level 1  A title
  objective clear_bubbles
  colors R Y
  tuned moves=9 stars=10,20,30 win=1
  | R R . . . . . . . Y Y

level 2
  tutorial objective_free_targets
  objective free_targets 1 S
  colors G B
  deal once
  generate seed=3 rows=2 walls=4
  tuned moves=8 stars=100,200,300 win=2
  | . . . . . S . . . . .
)";

// Googletest makes a new fixture for each test, and with it a new mFolder, so no test reads the
// stage file of another.
class LevelBaker : public testing::Test {
protected:
    // Errors give this name with the line at fault, so it recurs in the expected messages.
    std::filesystem::path file() const { return mFolder.path() / "stage01.txt"; }
    // The loops below write to the same path once for each case, and count on the text of the case
    // before being replaced.
    void write(std::string_view text) const { writeWhole(file(), asBytes(text)); }

    TemporaryFolder mFolder;
};

TEST_F(LevelBaker, HangsADrawingBelowTheGeneratedRows)
{
    write(TWO_LEVELS);
    // The bake gives compressed bytes, which have to be inflated before LevelBytes can hand out a
    // level by its number.
    LevelBytes::setLevelFile(inflateBytes(bakeLevels(mFolder.path())));

    const LevelData level = LevelBytes::getData(2);
    // Row 0 has 11 cells and row 1 has 10. With walls=4 on either side that leaves 11 - 8 = 3 and
    // 10 - 8 = 2 bubbles in the middle. The drawn row, the first in the source, moves down to row
    // 2. Which of G and B is dealt where is left open.
    EXPECT_THAT(drawGrid(level.grid), testing::MatchesRegex("(\\. ){4}([GB] ){3}[. ]+\n"
                                                            " (\\. ){4}([GB] ){2}[. ]+\n"
                                                            "(\\. ){5}S[. ]+\n"));
    // "free_targets 1 S" becomes the type 51, which is the code of S, and the amount 1.
    EXPECT_EQ(level.meta.objective.targets[0], (Target{51, 1}));
    // A grid that is dealt once counts as manual, even with generated rows in it.
    EXPECT_TRUE(level.meta.layout.manual);
}

// The comment, the title, the indentation and the blank line must outlive the rewriting, so the
// whole text is compared, not the levels read back from it.
TEST_F(LevelBaker, NewTuningChangesNothingElseInAFile)
{
    write(TWO_LEVELS);
    auto levels = readLevelSources(mFolder.path());
    levels[1].meta.objective.numMoves = 7;
    writeTuning(mFolder.path(), levels);

    std::string expected(TWO_LEVELS);
    // The first "=8" is in the "moves=8" of level 2, and one character further is the digit to
    // change.
    expected[expected.find("=8") + 1] = '7';
    EXPECT_EQ(readSource(file()), expected);
}

TEST_F(LevelBaker, RefusesALevelByNamingItAndTheRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"| R R . . . . . . . R R\n| . . . . G . . . . .", "level 3: everything must hang from the top row"},
        {"| R R", "stage01.txt:20: row 1 must have 11 cells"},
        {"| R R . . . . . . . R R\n| . . . . . . . . . . .", "stage01.txt:21: row 2 must have 10 cells"},
        {"| R R . . . . . . . R R\n|\n|  . X . . . . . . . .",
         "stage01.txt:22: row 2, cell 2: \"X\" is no bubble"},
        {"| R R . . . . . . . Y Y", "level 3: its grid must differ from that of level 1"},
        {"| R # . . . . . . . . .", "level 3: the tutorial \"special_obstacle\" must come first"},
        {"tutorial special_lineblast\n| R R . . . . . . . R R",
         "level 3: \"special_lineblast\" must be a tutorial of something"},
        {"tuned moves=5 stars=1,2,2\n| R R . . . . . . . R R",
         "level 3: the star scores must be positive and rise"},
        {"objective pop_bubbles 5 R\n| R R . . . . . . . R R",
         "level 3: the grid must hold the amount to be popped"},
        {"objective pop_bubbles 1 R 1 G\n| R R . . . . . . . R R",
         "level 3: pop_bubbles must have one target"},
        {"objective pop_bubbles 1 R\n| R S . . . . . . . . .",
         "level 3: pop_bubbles must have no collectibles"},
        {"objective pop_bubbles 1 R\ndeal\n| R R . . . . . . . R R",
         "level 3: pop_bubbles must not be dealt anew"},
        {"objective pop_bubbles 1 R\ntutorial objective_pop_bubbles\n| R R . . . . . . . R R",
         "must ask for 70 red"},
        {"objective free_targets 4 R\n| R R . . . . . . . R R",
         "level 3: each target of free_targets must be another collectible"},
        {"objective free_targets 1 S\n| S C . . . . . . . . .",
         "level 3: every collectible must be a target"},
        {"deal mirrored\n| * * . . . . . . . S *", "level 3: the symmetric flags need a mirrored grid"},
        {"deal optimised\n| . . . . * ~ * . . . .",
         "level 3: an optimised level must have no special bubble"},
        {"generate seed=1 rose=4", "stage01.txt:20: did not expect \"rose\""},
    };
    // The plain grid of these cases has R R at both ends. It differs from level 1, which ends in Y
    // Y, so the rule against repeated grids does not get in the way of the rule being tried.
    for (const auto& [lines, message] : cases) {
        std::ostringstream text;
        text << TWO_LEVELS << "level 3\nobjective clear_bubbles\ncolors R\ntuned moves=5 stars=1,2,3\n"
             << lines;
        write(text.str());
        EXPECT_THAT([&] { bakeLevels(mFolder.path()); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

// A repeat is told by where the bubbles lie and by the colours that are drawn, not by those that a
// deal gives.
TEST_F(LevelBaker, TakesTwoGridsForOneWhenOnlyTheirDealtColoursDiffer)
{
    // Level 2 has two rows of four to seven bubbles, dealt once, above a drawn strawberry.
    constexpr std::string_view LIKE_LEVEL_2 = "generate seed=9 rows=2 walls=4\n| . . . . . S . . . . .";
    // The first two cases differ from level 2 in the seed and the kind of deal, and are still
    // repeats. The strawberry one column further left makes a new grid, and so does walls=3, with
    // rows of 5 and 4 bubbles instead of 3 and 2. Drawn colours do count: the last case has Y G
    // where level 1 has Y Y. The picture of level 1 is new as well once it is dealt.
    const std::pair<std::string, bool> cases[] = {
        {"deal\n" + std::string(LIKE_LEVEL_2), true},
        {"deal once optimised\n" + std::string(LIKE_LEVEL_2), true},
        {"deal\ngenerate seed=9 rows=2 walls=4\n| . . . . S . . . . . .", false},
        {"deal once\ngenerate seed=9 rows=2 walls=3\n| . . . . . S . . . . .", false},
        {"deal\n| R R . . . . . . . Y Y", false},
        {"| R R . . . . . . . Y G", false},
    };
    for (const auto& [lines, isRepeat] : cases) {
        std::ostringstream text;
        text << TWO_LEVELS << "level 3\nobjective clear_bubbles\ncolors R\ntuned moves=5 stars=1,2,3\n"
             << lines;
        write(text.str());
        // A repeat must name level 2 as its model. A new grid has to pass the entire bake, so
        // these cases may break no other rule either.
        if (isRepeat)
            EXPECT_THAT([&] { bakeLevels(mFolder.path()); },
                        ThrowsMessage<Error>(HasSubstr("level 3: its grid must differ from that of level 2")))
                << lines;
        else
            EXPECT_NO_THROW(bakeLevels(mFolder.path())) << lines;
    }
}

/// Levels 1 to 19, each a row of red whose bubbles spell its number, and the head of level 20.
std::string levelsBeforeTheFirstFinale(std::string_view colors = "R Y G B P O T")
{
    std::string text;
    for (int number = 1; number < StageInfo::NUM_LEVELS_PER_STAGE; ++number) {
        text += "level " + std::to_string(number) + "\nobjective clear_bubbles\ncolors R\n" +
                "tuned moves=5 stars=1,2,3\n|";
        // The lowest bit comes first: level 5, binary 101, gives " R . R" and then dots. The
        // highest number, 19, needs five of the eleven columns. So the grids all differ, and with
        // a single row nothing hangs loose.
        for (int bit = 0; bit < C::NUM_BUBBLE_COLS; ++bit)
            text += (number >> bit & 1) != 0 ? " R" : " .";
        text += '\n';
    }
    // The text stops before the grid of level 20, so a caller can append rows at once, or first
    // replace the objective or ask for a deal.
    return text + "level 20\nobjective clear_bubbles\ncolors " + std::string(colors) +
           "\ntuned moves=5 stars=1,2,3\n";
}

/// Gives what the baker says of the first stage's last level, and of it alone: nothing if it takes it.
std::string verdictOnFinale(const std::filesystem::path& folder)
{
    // Level 20 is the last source, as the folder holds one stage. Going to checkFinale directly
    // keeps out what bakeLevels may say of other levels.
    const LevelSource finale = readLevelSources(folder).back();
    // The check reports by throwing. An exception of another kind than Error passes through and
    // fails the test.
    try {
        checkFinale(finale, finale.build());
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

TEST_F(LevelBaker, TakesAFinaleThatNoOneShotEmptiesAndRefusesOthersByTheirRule)
{
    constexpr std::string_view TWO_ROWS = "| R R R Y Y B B G G P P\n|  T T O O Y B G . . .\n";
    // Six red, two of them together.
    constexpr std::string_view A_RED_PAIR = "| R G R Y R R B R G R Y\n";
    // TWO_ROWS has 11 + 7 = 18 coloured bubbles, a quarter of which is 4.5, so its 3 R pass; for
    // its first row alone the quarter is 2.75, and the same 3 R are too many. A group right at the
    // limit passes: 2 R among 8 coloured bubbles, or 2 of 6 red to pop, whereas 2 of 5 exceed
    // 1.67.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(TWO_ROWS), ""},
        {"| R R R Y Y B B G G P P\n",
         "level 20: a stage's last level must have no group of one colour above a "
         "quarter of its 11 coloured bubbles, as the 3 R from row 0, column 0 is"},
        // Concealed bubbles are coloured, but belong to no group.
        {"| R R r r r r r r . . .\n", ""},
        {"| R R R r r r r r r r r\n", "above a quarter of its 11 coloured bubbles"},
        // A grid dealt anew at every attempt has no group of its own.
        {"deal\n| R R R R R R R R R R R\n", ""},
        {"objective pop_bubbles 6 R\n| R Y R Y R Y R Y R Y R\n|  G B G B G B G B B G\n", ""},
        {"objective pop_bubbles 3 R\n" + std::string(TWO_ROWS),
         "level 20: a stage's last level must have no group of the colour to pop above a third of the 3 "
         "asked "
         "for, as the 3 R from row 0, column 0 is"},
        // A group of the colour to pop at a third of the amount, and above it.
        {"objective pop_bubbles 6 R\n" + std::string(A_RED_PAIR), ""},
        {"objective pop_bubbles 5 R\n" + std::string(A_RED_PAIR),
         "level 20: a stage's last level must have no group of the colour to pop above a third of the 5 "
         "asked for, as the 2 R from row 0, column 4 is"},
        {"deal once\ngenerate seed=3 rows=2 walls=4\n" + std::string(TWO_ROWS),
         "level 20: the first stage's last level must be drawn whole"},
    };
    for (const auto& [lines, message] : cases) {
        write(levelsBeforeTheFirstFinale() + lines);
        // An empty message marks a finale that must be accepted.
        if (*message == '\0') {
            const LevelSource finale = readLevelSources(mFolder.path()).back();
            EXPECT_NO_THROW(checkFinale(finale, finale.build())) << lines;
        } else {
            // Refusals go through the whole bake, which shows that it applies the rules for
            // finales and puts the level's number in front.
            EXPECT_THAT([&] { bakeLevels(mFolder.path()); }, ThrowsMessage<Error>(HasSubstr(message)))
                << lines;
        }
    }
}

/// Thirteen bubbles that hang from a neck of two yellows: a yellow shot beside it drops them all.
constexpr std::string_view ON_A_NECK = R"(
    | . . . . . Y . . . . .
    |  . . . . Y . . . . .
    | . . . R B R B R . . .
    |  . . . G P G P . . .
    | . . . . B B . . . . .
)";

TEST_F(LevelBaker, RefusesAFinaleThatOneShotBringsDownOrThatOffersNothingToPop)
{
    // Three red to pop, two of which hang from a neck of two purples.
    constexpr std::string_view RED_ON_A_NECK = R"(
        | R G B Y G B Y G B Y G
        |  B Y G B Y G B Y G B
        | . . . . . P . . . . .
        |  . . . . . P . . . .
        | . . . . . R Y Y . . .
        |  . . . . . . . R . .
    )";
    // A row that holds on its own, and a neck of two yellows from which one bubble, or two, hang: a
    // yellow shot beside the neck takes 3 of 13 (23 %), or 4 of 14 (29 %).
    constexpr std::string_view ONE_ON_A_NECK = R"(
        | R G B R G Y B R G B R
        |  . . . . Y . . . . .
        | . . . . P . . . . . .
    )";
    // Two rows that hold, and a neck from which two of the six red hang: a yellow shot beside it takes
    // 5 of the 22 bubbles (23 %), and 2 red, as a red shot that pops one of those and one above does.
    constexpr std::string_view TWO_RED_ON_A_NECK = R"(
        | R G B R G Y B R G B R
        |  B O G . Y . G B O T
        | . . . . R P . . . . .
        |  . . . . . R . . . .
    )";
    // The same with the lower bubble of the neck in another colour.
    const auto mended = [](std::string_view picture, std::string_view neck, std::string_view twoColored) {
        // The neck must occur in the picture, for replace throws std::out_of_range if find gives
        // npos. The first match is the one replaced, so the neck is spelled from its "|" on, where
        // two spaces mark an odd row.
        std::string text(picture);
        return text.replace(text.find(neck), neck.size(), twoColored);
    };
    // The fired bubble is not counted: yellow removes 13 of 13 from ON_A_NECK. A shot needs two of
    // its colour to pop them, so recolouring one bubble of a neck is enough to mend it. The mended
    // pictures still open with a pair, B B or Y Y in a lower row; the single row R Y G B and so on
    // has none and is refused for that.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(ON_A_NECK), "level 20: a stage's last level must have no shot that removes more than a "
                                 "quarter of the 13 bubbles of its drawn rows, as yellow at row 0, column 4 "
                                 "removes 13 (100 %)"},
        {mended(ON_A_NECK, "|  . . . . Y", "|  . . . . G"), ""},
        {"objective pop_bubbles 3 R\n" + std::string(RED_ON_A_NECK),
         "level 20: a stage's last level must have no shot that takes more than a third of the 3 asked for, "
         "as "
         "purple at row 2, column 4 takes 2 (67 %)"},
        {"objective pop_bubbles 3 R\n" + mended(RED_ON_A_NECK, "|  . . . . . P", "|  . . . . . O"), ""},
        {"| R Y G B R Y G B R Y G\n", "level 20: a stage's last level must open with a group to pop"},
        // Each limit with a case just within it and one just beyond.
        {std::string(ONE_ON_A_NECK), ""},
        {mended(ONE_ON_A_NECK, "| . . . . P .", "| . . . . P O"),
         "more than a quarter of the 14 bubbles of its drawn rows, as yellow at row 1, column 3 removes 4 "
         "(29 %)"},
        {"objective pop_bubbles 6 R\n" + std::string(TWO_RED_ON_A_NECK), ""},
        {"objective pop_bubbles 5 R\n" + std::string(TWO_RED_ON_A_NECK),
         "more than a third of the 5 asked for, as red at row 1, column 3 takes 2 (40 %)"},
    };
    for (const auto& [lines, message] : cases) {
        write(levelsBeforeTheFirstFinale() + lines);
        // Comparing with an empty verdict makes a failure print the rule that was broken.
        if (*message == '\0')
            EXPECT_EQ(verdictOnFinale(mFolder.path()), "") << lines;
        else
            EXPECT_THAT([&] { bakeLevels(mFolder.path()); }, ThrowsMessage<Error>(HasSubstr(message)))
                << lines;
    }
}

TEST_F(LevelBaker, TriesAFinaleWithEveryColourThatTheCannonDeals)
{
    // The cannon deals the colours that the grid shows, also the yellow of the neck, which the list lacks.
    write(levelsBeforeTheFirstFinale("R G B P") + std::string(ON_A_NECK));
    // If the list "R G B P" alone decided, no yellow shot would be tried and the message could not
    // name one.
    EXPECT_THAT(verdictOnFinale(mFolder.path()),
                HasSubstr("as yellow at row 0, column 4 removes 13 (100 %)"));
}

TEST_F(LevelBaker, NamesEveryLevelThatBreaksARuleAtOnce)
{
    std::string text(TWO_LEVELS);
    // Scores of 1,2,2 do not rise, as the last two are equal.
    for (const int number : {3, 4})
        text += "level " + std::to_string(number) +
                "\nobjective clear_bubbles\ncolors R\ntuned moves=5 stars=1,2,2\n| R R . . . . . . . R R\n";
    write(text);
    // The messages must follow each other directly, in the order of the levels, so the first
    // broken rule may not end the bake.
    EXPECT_THAT([&] { bakeLevels(mFolder.path()); },
                ThrowsMessage<Error>(HasSubstr("level 3: the star scores must be positive and rise\n"
                                               "level 4: the star scores must be positive and rise")));
}

TEST_F(LevelBaker, RefusesWhatNoSourceCanSpell)
{
    write(TWO_LEVELS);
    // This is level 2, built from its source. The faults are put into the built data, as the text
    // has no spelling for them.
    const LevelData sound = readLevelSources(mFolder.path()).back().build();
    const std::pair<void (*)(LevelData&), std::string> cases[] = {
        {[](LevelData& level) {
             // Cells are given as column and row. Row 1 has ten cells, 0 to 9, so column 10 is a
             // slot beyond its end.
             level.grid[{10, 1}].code = BubbleCode::COLOR1;
         },
         "last slot must be empty"},
        {[](LevelData& level) {
             level.grid[{5, 0}].code = BubbleCode::RAINBOW;
         },
         "code 9 must not be used"},
        {[](LevelData& level) {
             level.grid[{5, 0}].code = BubbleCode::CONCEALED;
         },
         "code 40 must not be used"},
        {[](LevelData& level) { level.meta.objective.targets[2].type = 0; }, "an unused target's type"},
    };
    for (const auto& [spoil, message] : cases) {
        // Spoiling a fresh copy keeps the fault of one case out of the next.
        LevelData level = sound;
        spoil(level);
        EXPECT_THAT([&] { checkLevel(level); }, ThrowsMessage<Error>(HasSubstr(message)));
    }
}

} // namespace
} // namespace plinkaroo
