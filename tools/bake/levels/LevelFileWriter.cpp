/*
 * Writes levels in the binary form that the game loads: a header, an index with the offset and
 * size of each record, and then the records. The records gather in a buffer of their own while the
 * index is written, because the index stands before them. The order and width of the fields are
 * the format, so a change here needs the same change in the reader.
 */
#include "bake/levels/LevelFileWriter.h"

#include "board/LevelBytes.h"

#include <bit>

namespace plinkaroo {
namespace {

/// Analytics tell the sets of levels apart by it, so raise it when levels change after a release.
constexpr int LEVEL_SET_VERSION = 1;
constexpr std::string_view THEME_PREFIX = "bg";

// Moves a code up to the lowest bit of its mask: 5 in the mask 0b111000 becomes 40. Nothing is cut
// off, so the code must fit the mask.
unsigned inField(int code, unsigned mask)
{
    return static_cast<unsigned>(code) << std::countr_zero(mask);
}

// Empty cells and plain colours share a byte in pairs, and any other code takes a byte alone. The
// codes 1, 2, 3, 21 thus need three bytes: 1 with 2, then 3, then 21. Pairs run on across the ends
// of rows.
Bytes packCodes(const LevelGrid& grid)
{
    Bytes packed;
    bool hasRoom = false;
    for (const BubbleDef& def : grid) {
        const bool isSmall = def.code < BubbleCode::MAX_COLOR;
        if (!isSmall)
            packed.push_back(LevelBytes::MASK_TYPE | inField(def.code, LevelBytes::MASK_SPECIAL));
        else if (hasRoom)
            packed.back() |= LevelBytes::MASK_COUNT | inField(def.code, LevelBytes::MASK_STANDARD_2);
        else
            packed.push_back(inField(def.code, LevelBytes::MASK_STANDARD_1));
        // A byte has room only after the first of a pair. A special code closes a half-filled
        // byte, which keeps the cells in order.
        hasRoom = isSmall && !hasRoom;
    }
    return packed;
}

void writeCounted(ByteWriter& record, ByteView bytes)
{
    // The length has 16 bits, which the content must not exceed.
    record.int16(static_cast<int>(bytes.size()));
    record.bytes(bytes);
}

void writeObjective(ByteWriter& record, const Objective& objective)
{
    record.uint8(static_cast<int>(objective.levelObjective));
    for (const Target& target : objective.targets) {
        record.int16(target.amount);
        record.int16(target.type);
    }
    for (const int score : objective.scoreStars)
        record.int32(score);
    record.int16(objective.numMoves);
}

void writeLayout(ByteWriter& record, const LevelLayout& layout)
{
    record.uint8(static_cast<int>(layout.colors.size()));
    for (const int color : layout.colors)
        record.uint8(color);
    for (const bool flag :
         {layout.symmetricColors, layout.symmetricLayout, layout.manual, layout.optimizeMatches})
        record.uint8(flag);
}

Bytes writeRecord(const LevelData& level)
{
    const LevelMeta& meta = level.meta;
    ByteWriter record;
    record.int16(meta.id);
    record.uint8(!meta.tutorial.empty());
    if (!meta.tutorial.empty())
        writeCounted(record, asBytes(meta.tutorial));
    // "bg3" is stored as 3, and a theme without the prefix as 0. Anything but a number after the
    // prefix makes std::stoi throw.
    record.uint8(meta.theme.starts_with(THEME_PREFIX) ? std::stoi(meta.theme.substr(THEME_PREFIX.size()))
                                                      : 0);
    writeObjective(record, meta.objective);
    writeLayout(record, meta.layout);
    record.int16(level.grid.width());
    record.int16(level.grid.height());
    writeCounted(record, packCodes(level.grid));
    return record.written();
}

} // namespace

Bytes writeLevelFile(std::span<const LevelData> levels)
{
    const int count = static_cast<int>(levels.size());
    ByteWriter file;
    file.int16(LEVEL_SET_VERSION);
    file.int16(LEVEL_SET_VERSION);
    file.int16(count);

    ByteWriter records;
    // Offsets count from the start of the file, so this must match what is really written ahead of
    // the records: three 16-bit numbers, then 32 and 16 bits for each level.
    const int firstRecord = LevelBytes::HEADER_SIZE + LevelBytes::INDEX_ENTRY_SIZE * count;
    for (const LevelData& level : levels) {
        const Bytes record = writeRecord(level);
        // Taken before the record is appended, so it is where the record begins. After a first
        // record of 40 bytes, the second starts at firstRecord + 40.
        file.int32(firstRecord + static_cast<int>(records.written().size()));
        file.int16(static_cast<int>(record.size()));
        records.bytes(record);
    }
    file.bytes(records.written());
    return file.written();
}

} // namespace plinkaroo
