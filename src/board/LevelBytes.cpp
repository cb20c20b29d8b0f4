/*
 * Turns the binary level file into LevelData, one level at a time. setLevelFile must run first: it
 * stores the bytes and the level count that getData checks ids against. getData finds the record
 * through the index, and the read functions then consume it in stored order, so swapping two reads
 * would shift the fields after them.
 */
#include "board/LevelBytes.h"

#include <bit>

namespace plinkaroo {
namespace {

/// More than the longest run of packed bytes can describe.
constexpr int MAX_CELLS = 1 << 16;

bool readFlag(ByteReader& record)
{
    // Only 1 counts as true; a 2 reads as false.
    return record.uint8() == 1;
}

int checkedCode(int code, const std::string& what)
{
    if (code < 0 || code >= BubbleCode::MAX)
        throw Error(what + " out of range (" + std::to_string(code) + ")");
    return code;
}

Objective readObjective(ByteReader& record)
{
    Objective objective;
    objective.levelObjective = static_cast<LevelObjective>(record.uint8());
    // The cast lets any byte through, so 0 and 5 are turned away here.
    if (objective.levelObjective < LevelObjective::ReachScore ||
        objective.levelObjective > LevelObjective::FreeTargets)
        throw Error("invalid level objective");

    for (Target& target : objective.targets) {
        target.amount = record.int16();
        target.type = checkedCode(record.int16(), "target type");
    }
    for (int& score : objective.scoreStars)
        score = record.int32();
    objective.numMoves = record.int16();
    return objective;
}

LevelLayout readLayout(ByteReader& record)
{
    LevelLayout layout;
    // A count byte comes first. An empty list passes here, but dealing colours from it is an
    // Error.
    for (const int color : record.bytes(record.uint8())) {
        if (!BubbleCode::isStandard(color))
            throw Error("colour out of range (" + std::to_string(color) + ")");
        layout.colors.push_back(color);
    }
    layout.symmetricColors = readFlag(record);
    layout.symmetricLayout = readFlag(record);
    layout.manual = readFlag(record);
    layout.optimizeMatches = readFlag(record);
    return layout;
}

LevelMeta readMeta(ByteReader& record)
{
    LevelMeta meta;
    meta.id = record.int16();
    if (readFlag(record))
        meta.tutorial = record.text(record.int16());
    meta.theme = "bg" + std::to_string(record.uint8());
    meta.objective = readObjective(record);
    meta.layout = readLayout(record);
    return meta;
}

std::vector<int> unpackCodes(ByteView packed)
{
    std::vector<int> codes;
    for (const unsigned byte : packed) {
        // The shift is the position of the mask's lowest set bit. Byte 0xAE has MASK_COUNT set and
        // gives 3, then 5; byte 0x2B has MASK_TYPE set and gives 21.
        const auto take = [&](unsigned mask) {
            codes.push_back(static_cast<int>((byte & mask) >> std::countr_zero(mask)));
        };
        if (byte & LevelBytes::MASK_TYPE) {
            take(LevelBytes::MASK_SPECIAL);
            continue;
        }
        take(LevelBytes::MASK_STANDARD_1);
        if (byte & LevelBytes::MASK_COUNT)
            take(LevelBytes::MASK_STANDARD_2);
    }
    return codes;
}

LevelGrid readGrid(ByteReader& record)
{
    const int width = record.int16();
    const int height = record.int16();
    // Each side is at most 32767, so the product fits in an int.
    if (width < 0 || height < 0 || width * height > MAX_CELLS)
        throw Error("grid size out of range (" + std::to_string(width) + " x " + std::to_string(height) +
                    ")");

    std::vector<int> codes = unpackCodes(record.bytes(record.int16()));
    // Absent codes become NONE and surplus ones are cut, so the loop below has exactly one code
    // for each cell.
    codes.resize(static_cast<size_t>(width) * height, BubbleCode::NONE);

    LevelGrid grid = makeEmptyGrid(width, height);
    auto code = codes.begin();
    for (BubbleDef& def : grid) {
        def.code = checkedCode(*code++, "bubble code");
        def.isEmpty = BubbleCode::isEmpty(def.code);
    }
    return grid;
}

} // namespace

void LevelBytes::setLevelFile(Bytes bytes)
{
    data = std::move(bytes);
    // Stays 0 if reading the header throws, and getData then refuses each id.
    numLevels = 0;
    ByteReader header(data);
    versionZip = header.uint16();
    versionCsv = header.uint16();
    numLevels = header.uint16();
}

LevelData LevelBytes::getData(int levelId)
{
    // A record's id is a signed 16-bit number, and so the count is held to that.
    if (levelId < 1 || levelId > static_cast<std::int16_t>(numLevels))
        throw Error("levelId out of range (" + std::to_string(levelId) + ")");

    ByteReader file(data);
    // Level 3's entry starts at 6 + 6 * 2 = 18: a 4-byte offset from the file's start, then a
    // 2-byte length.
    file.seek(HEADER_SIZE + INDEX_ENTRY_SIZE * (levelId - 1));
    const int offset = file.int32();
    const int length = file.int16();
    file.seek(offset);

    ByteReader record(file.bytes(length));
    // Braced initialisers run from left to right, so the meta is read before the grid, as the
    // record stores them.
    return {.meta = readMeta(record), .grid = readGrid(record)};
}

} // namespace plinkaroo
