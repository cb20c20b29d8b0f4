/*
 * Checks the bot, the table it plays at, the tuner and the reports, on small drawn levels or on
 * shipped ones. A drawing first becomes the level file, and then a Table starts or plays level 1
 * from it, so setDrawnLevel has to come before the table's call. The tuner works out moves and
 * stars by playing at such tables, and the reports turn measurements into text.
 */
#include "bake/levels/GridText.h"
#include "bake/levels/LevelFileWriter.h"
#include "board/LevelBytes.h"
#include "board/StageInfo.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "levels/ShippedLevels.h"
#include "workshop/tuning/Report.h"
#include "workshop/tuning/Tuner.h"
#include "workshop/tuning/Workers.h"

#include <gmock/gmock.h>

#include <set>

namespace plinkaroo {
namespace {

// Limits the wait for a level to come to rest, which would otherwise go on without end if it did
// not.
constexpr int MAX_FRAMES_TO_SETTLE = 600;

/// A level of one colour, played as it is drawn, becomes the table's only level.
void setDrawnLevel(const std::string& drawing, int numMoves)
{
    const LevelData level{
        {.objective = {.levelObjective = LevelObjective::ClearBubbles, .numMoves = numMoves},
         .layout = {.colors = {BubbleCode::COLOR1}, .manual = true}},
        readGrid(drawing)};
    LevelBytes::setLevelFile(writeLevelFile({&level, 1}));
}

/// The bot's first tap on a drawn level.
Vec2 firstTap(Table& table, const std::string& drawing)
{
    setDrawnLevel(drawing, 1);
    const Game& game = table.start(1, 1);
    // The bot is asked before every frame, as it gives no tap until it is ready for one.
    for (Bot bot(CAREFUL);; table.frame()) {
        if (const auto tap = bot.nextTap(game))
            return *tap;
    }
}

// The tap must go to the side of the R, in whichever half of the window they are drawn. Small
// letters are concealed bubbles: swapping the colours changes nothing that shows, so the two taps
// must be equal.
TEST(Bot, AimsAtAColorThatShowsButCannotSeeThroughClouds)
{
    Table table;
    EXPECT_LT(firstTap(table, "R R R . . . . . G G G").x, windowSize().x / 2);
    EXPECT_GT(firstTap(table, "G G G . . . . . R R R").x, windowSize().x / 2);
    EXPECT_EQ(firstTap(table, "r r r . . . . . g g g"), firstTap(table, "g g g . . . . . r r r"));
}

TEST(Bot, SeesOnlyWhatTheHudLeavesInSight)
{
    // In a tall window the lace along the HUD's strip covers the upper edge of the game area. In a wide
    // one the HUD lies beside it.
    const struct {
        Point window;
        int firstRowInView;
        int firstRowSeen;
    } cases[] = {{{630, 960}, 5, 6}, {{960, 540}, 5, 5}};
    for (const auto& [window, firstRowInView, firstRowSeen] : cases) {
        Table table({.windowSize = window});
        Game& game = table.start(980, 1);
        for (int frame = 0; frame < MAX_FRAMES_TO_SETTLE && !(game.inputEnabled && game.isGapIdle); ++frame)
            table.frame();
        // Recolours a row and tells whether the bot's view of the board changes. The formula gives
        // another standard colour for each: 1 becomes 2, and COLOR7 wraps round to 1. The row
        // keeps its new colours, so the view before is taken anew at each call.
        const auto seesRecoloured = [&](int row) {
            const Board before = lookAt(game).board;
            for (Bo* bubble : game.world->bubbleList) {
                if (bubble->cell.y == row && BubbleCode::isStandard(bubble->code))
                    bubble->code = bubble->code % BubbleCode::COLOR7 + 1;
            }
            return lookAt(game).board != before;
        };

        BubbleList inView;
        game.world->getVisibleBubbles(inView);
        // The rows tried below are counted from this one, so a wrong start ends the test at once.
        ASSERT_EQ(std::ranges::min(inView, {}, [](const Bo* bubble) { return bubble->cell.y; })->cell.y,
                  firstRowInView);
        // In the tall window row 5 is in view for the game but must be hidden from the bot. In the
        // wide one both numbers are 5 and the loop does nothing.
        for (int row = firstRowInView; row < firstRowSeen; ++row)
            EXPECT_FALSE(seesRecoloured(row)) << window.x << " " << row;
        EXPECT_TRUE(seesRecoloured(firstRowSeen)) << window.x;
    }
}

TEST(Bot, ForeseesWhatAShotPopsAndDrops)
{
    // The shot is red and lands in row 1, column 0, where it touches columns 0 and 1 of row 0.
    // With a single R it pops nothing. With two it pops 2, as the shot itself is not counted, and
    // drops 2: the G hung from the second R, and the # from the G.
    const struct {
        const char* topRows;
        int popped;
        int dropped;
    } cases[] = {
        {"R . . . . . . . . . . \n . . . . . . . . . .", 0, 0},
        {"R R . . . . . . . . . \n . G # . . . . . . .", 2, 2},
        {"G = . . . . . . . . B \n . . . . . . . . . B", 3, 1},
        {"G 1 . . . . . . . . . \n . 2 . . . . . . . .", 1, 1},
        {"G S . . . . . . . . . \n . b . . . . . . . .", 1, 0},
    };
    for (const auto& each : cases) {
        Board board(0, true);
        for (const BubbleDef& def : readGrid(each.topRows)) {
            if (!def.isEmpty)
                board.add(def.cell, def.code);
        }
        const Board::Effect effect = board.play({0, 1}, BubbleCode::COLOR1, BubbleCode::INVALID);
        EXPECT_EQ(std::pair(effect.popped, effect.dropped), std::pair(each.popped, each.dropped))
            << each.topRows;
    }
}

// The attempt in between is at another level, with another seed and another end, so anything it
// left behind at the table would show in the repeat.
TEST(Table, AnAttemptDoesNotDependOnThoseBeforeIt)
{
    Table table;
    const Attempt first = table.play(11, 7, CASUAL);
    table.play(23, 1, CASUAL, Table::Until::Decided);
    const Attempt again = table.play(11, 7, CASUAL);
    EXPECT_EQ(again.movesUsed, first.movesUsed);
    EXPECT_EQ(again.score, first.score);
}

TEST(Table, CountsWhatTheFirstShotsLeaveHangingOfThePictureInTheLowerRows)
{
    // Licorice that hangs on while the red row under it pops; and four pairs, each of which takes a shot.
    constexpr const char* LICORICE = "# # # # # # # # # # #\n R R R R R R R R R R";
    constexpr const char* PAIRS = "R . . R . . R . . R .\n R . . R . . R . . R";
    // LICORICE has 11 + 10 = 21 bubbles, of which the red row goes: from row 1 on nothing is left,
    // from row 0 on 11 of 21. From row 2 on there was no bubble, and a picture without any counts
    // as standing whole. For PAIRS, 0.25 means that three of the four pairs are gone when the
    // count is taken, although 6 moves would suffice for all four.
    const struct {
        const char* drawing;
        int firstPictureRow;
        double standing;
    } cases[] = {{LICORICE, 1, 0}, {LICORICE, 0, 11.0 / 21}, {LICORICE, 2, 1}, {PAIRS, 0, 0.25}};
    Table table;
    for (const auto& [drawing, firstPictureRow, standing] : cases) {
        setDrawnLevel(drawing, 6);
        EXPECT_DOUBLE_EQ(table.play(1, 1, CAREFUL, Table::Until::Result, firstPictureRow).pictureStanding,
                         standing)
            << drawing << " " << firstPictureRow;
    }
}

TEST(Tuner, GivesALevelFewerMovesTheLaterItComes)
{
    // Index 13 is level 14. The copy differs in its id alone, so a difference in moves comes from
    // the level's place in the game.
    LevelData early = shippedLevels().at(13).build();
    LevelData late = early;
    late.meta.id = 1000;

    const auto tunings =
        Workers(2).map<Tuning>(std::array{early, late}, [](Table& table, const LevelData& level) {
            return Tuner(table, level).tune();
        });
    EXPECT_GT(tunings[0].numMoves, tunings[1].numMoves);

    // The Tuner measures the level it is given, so the tuned values have to be in it first.
    late.meta.objective.numMoves = tunings[1].numMoves;
    late.meta.objective.scoreStars = tunings[1].scoreStars;
    Table table;
    EXPECT_NEAR(Tuner(table, late).measure(0).winRate(), designedWinRate(late.meta), 0.2);
}

TEST(Tuner, GivesTheMovesWhoseShareOfWinsComesClosestCountingOnlyTheNarrowWinsThatAreWonAgain)
{
    const auto won = [](int moves) { return Attempt{.won = true, .movesUsed = moves}; };
    const Attempt lost;
    // With 20 moves the first case wins 1 of 4 and with 30 it wins 2 of 4, both 0.125 away from
    // 0.375, and the tie goes to the higher number. In the second, 20 moves seem to give the
    // wanted 3 of 6, but two of these are lost again; 1 of 6 is left, and 30 moves come closer.
    // When they are won again, 20 is exact.
    const struct {
        const char* what;
        std::vector<Attempt> rehearsals;
        double wantedRate;
        /// Those, of the narrow wins, that are lost when played again.
        std::set<size_t> lostAgain;
        int moves;
    } cases[] = {
        {"a tie, one win below and one above", {won(20), won(30), lost, lost}, 0.375, {}, 30},
        {"two of three wins with 20 lost again",
         {won(20), won(20), won(20), won(30), lost, lost},
         0.5,
         {0, 1},
         30},
        {"all won again", {won(20), won(20), won(20), won(30), lost, lost}, 0.5, {}, 20},
    };
    for (const auto& each : cases) {
        const auto winsAgain = [&](size_t rehearsal) { return !each.lostAgain.contains(rehearsal); };
        EXPECT_EQ(closestMoves(each.rehearsals, each.wantedRate, winsAgain), each.moves) << each.what;
    }
}

TEST(Report, ComparesTheLastLevelsWithTheEndsOfTheOtherTeethFromTheSecondStageOn)
{
    std::vector<LevelData> levels(3 * StageInfo::NUM_LEVELS_PER_STAGE);
    std::vector<Measurement> measurements(levels.size(), {.attempts = 10, .wins = {0, 0, 0, 8}});
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        levels[i].meta.id = id;
        Measurement& measured = measurements[i];
        measured.pictureStanding = 1 - 0.01 * id;
        // Finales win 30, 40 and 50 % in stages 1 to 3, the ends of the other teeth 70, 60 and 70
        // %, level 33 just 10 % and the rest 80 %. So a figure in the table shows which levels it
        // was taken from.
        if (StageInfo::isFinale(id))
            measured.wins.back() = 2 + StageInfo::levelToStage(id);
        else if (endsTooth(id))
            measured.wins.back() = 6 + StageInfo::levelToStage(id) % 2;
        else if (id == 33)
            measured.wins.back() = 1;
    }
    const std::string table = tabulate(levels, measurements);
    // Level 4 is the hardest other level of stage 1, and 1 - 0.01 * 20 = 80 % of the picture
    // stands in level 20.
    EXPECT_THAT(table, testing::HasSubstr("| 20 | 10 | 67 % | 30 % | 4: 70 % | 80 % |\n"));
    EXPECT_THAT(table, testing::HasSubstr("| 40 | 10 | 65 % | 40 % | 33: 10 % | 60 % |\n"));
    // Stage 1 stays out of the sum. The finales average (40 + 50) / 2 = 45 %, the ends of the
    // other teeth (60 + 70) / 2 = 65 %, and level 60 keeps the least of its picture, 1 - 0.6 = 40
    // %.
    EXPECT_THAT(table,
                testing::HasSubstr("| stages 2 to 3 | 20 | 65 % | 45 % | 4, 10 and 15: 65 % | 60: 40 % |\n"));
}

TEST(Report, ListsEachLevelWithItsAttemptsDesignedRateAndWins)
{
    std::vector<LevelData> levels(2);
    levels[0].meta.id = 10;
    levels[1].meta.id = 20;
    const std::vector<Measurement> measurements{{.attempts = 200, .wins = {0, 1, 2, 195}},
                                                {.attempts = 40, .wins = {0, 0, 3, 5}}};
    // The last column adds up the wins: 1 + 2 + 195 = 198 and 3 + 5 = 8.
    EXPECT_EQ(listLevels(levels, measurements), "level,attempts,designed,won\n10,200,1,198\n20,40,0.67,8\n");
}

TEST(Workers, AJobThatFailsFailsTheWholeRun)
{
    // The return type is spelled out because a body that just throws would give void instead of
    // the int that map collects.
    const auto failing = [](Table&, const LevelData&) -> int { throw Error("as the test expects"); };
    EXPECT_THROW(Workers(2).map<int>(std::array{LevelData{}}, failing), Error);
}

} // namespace
} // namespace plinkaroo
