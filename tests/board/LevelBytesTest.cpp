/*
 * Checks the binary level file from three sides: reading bytes set by hand, reading what the baker
 * writes, and refusing damaged bytes. LevelBytes keeps one file for the whole program, so each
 * test installs its own with setLevelFile() before it calls getData(). Level ids count from 1.
 */
#include "board/LevelBytes.h"

#include "bake/levels/GridText.h"
#include "bake/levels/LevelFileWriter.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A file of one level, spelt out byte by byte so that it does not depend on the writer.
Bytes handMadeFile()
{
    // Numbers are stored low byte first, so 0, 1, 0, 0 is 256. The index says that the record
    // starts at byte 12 and is 54 bytes long, which ends it at 66, the size of the file. Each
    // target's amount comes before its type. The damage cases below use these offsets, so a byte
    // added or removed here moves them all.
    return {7,    0,    8,    0,    1,    0,                            // header
            12,   0,    0,    0,    54,   0,                            // index
            1,    0,    1,    2,    0,    'h', 'i', 4,                  // 12: id, tutorial, theme
            3,    70,   0,    1,    0,    0,   0,   8,   0, 0, 0, 9, 0, // 20: objective, targets
            10,   0,    0,    0,    0,    1,   0,   0,   0, 0, 1, 0,    // 33: star scores
            25,   0,    2,    1,    7,    1,   2,   255, 1,             // 45: moves, colours, flags
            4,    0,    3,    0,    6,    0,                            // 54: width, height, packed length
            0x00, 0x2A, 0xAE, 0x3D, 0x6B, 0xFE};                        // 60: cells
}

std::vector<int> codesOf(const LevelGrid& grid)
{
    std::vector<int> codes;
    for (const BubbleDef& def : grid)
        codes.push_back(def.code);
    return codes;
}

TEST(LevelBytes, ReadsEveryFieldOfARecordAndPadsItsGrid)
{
    LevelBytes::setLevelFile(handMadeFile());
    const LevelData level = LevelBytes::getData(1);

    EXPECT_EQ(LevelBytes::versionZip, 7);
    // The flag bytes are 1, 2, 255 and 1, and only the ones equal to 1 are read as true.
    EXPECT_EQ(level.meta.toJson(),
              R"({"id":1,"tutorial":"hi","theme":"bg4","objective":{"levelObjective":"pop_bubbles",)"
              R"("target1Type":1,"target1Amount":70,"target2Type":8,"target2Amount":0,"target3Type":9,)"
              R"("target3Amount":0,"scoreStars":[10,256,65536],"numMoves":25},"comment":null,"layout":{)"
              R"("colors":[1,7],"symmetricColors":true,"symmetricLayout":false,"manual":false,)"
              R"("optimizeMatches":true}})");
    // The record packs nine cells into a grid of 4 x 3; the remaining three come out as empty.
    // Cells run row by row, so (1,1) is the sixth value, 30.
    EXPECT_THAT(codesOf(level.grid), ElementsAre(0, 2, 1, 3, 5, 30, 53, 7, 7, 0, 0, 0));
    EXPECT_EQ((level.grid[{1, 1}]), (BubbleDef{.code = 30, .cell = {1, 1}}));
    EXPECT_TRUE((level.grid[{3, 2}].isEmpty));
}

TEST(LevelBytes, ReadsBackWhatTheBakerWrote)
{
    const LevelData second{
        {.id = 2, .theme = "bg0", .objective = {.numMoves = -3}, .layout = {.manual = true}},
        readGrid("R # Y G . 3 = t S B P \n . . O T . . . . . F")};
    // A default level goes first, so reading level 2 also proves that the index leads past another
    // record. The negative number of moves has to keep its sign.
    LevelBytes::setLevelFile(writeLevelFile(std::array{LevelData{}, second}));

    EXPECT_EQ(LevelBytes::getData(2).meta, second.meta);
    EXPECT_EQ(drawGrid(LevelBytes::getData(2).grid), drawGrid(second.grid));
    for (const int id : {0, 3}) {
        EXPECT_THAT([&] { LevelBytes::getData(id); },
                    ThrowsMessage<Error>("levelId out of range (" + std::to_string(id) + ")"));
    }
}

TEST(LevelBytes, ADamagedRecordIsAClearError)
{
    // Each entry overwrites bytes from its offset on. Lengths of 55 and 53 miss the true 54 by one
    // on either side and both run out of input. Setting the top byte of a length or offset makes
    // it negative, and 0xFF, 0x7F is 32767, the largest signed 16-bit number.
    const struct {
        int offset;
        Bytes damage;
        std::string message;
    } cases[] = {
        {9, {0x80}, "negative length or offset"},
        {10, {55}, "end of input"},
        {10, {53}, "end of input"},
        {11, {0xFF}, "negative length or offset"},
        {16, {0xFF}, "negative length or offset"},
        {20, {0}, "invalid level objective"},
        {20, {5}, "invalid level objective"},
        {23, {60}, "target type out of range (60)"},
        {31, {0xFF, 0xFF}, "target type out of range (-1)"},
        {48, {8}, "colour out of range (8)"},
        {54, {0xFF, 0xFF, 0xFF, 0xFF}, "grid size out of range (-1 x -1)"},
        {54, {0xFF, 0x7F, 0xFF, 0x7F}, "grid size out of range (32767 x 32767)"},
        {59, {0x80}, "negative length or offset"},
        {60, {60 << 1 | 1}, "bubble code out of range (60)"},
    };
    for (const auto& each : cases) {
        // A fresh copy for each case keeps one damage from hiding the next.
        Bytes file = handMadeFile();
        std::ranges::copy(each.damage, file.begin() + each.offset);
        // Installing the file stands outside the expectation: damage is to be reported by
        // getData(), not here.
        LevelBytes::setLevelFile(file);
        EXPECT_THAT([] { LevelBytes::getData(1); }, ThrowsMessage<Error>(HasSubstr(each.message)))
            << each.offset;
    }
}

} // namespace
} // namespace plinkaroo
