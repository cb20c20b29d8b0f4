#include "board/C.h"
#include "board/LevelBytes.h"
#include "board/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

namespace plinkaroo {
namespace {

/// Colouring takes time by the square of the cells, and a taller grid shows it nothing new.
constexpr int MAX_COLORED_ROWS = 64;

/// The input as the only record of a sound file, which saves the fuzzer from guessing an index.
Bytes fileAround(ByteView record)
{
    ByteWriter file;
    for (const int field : {1, 1, 1})
        file.int16(field);
    file.int32(LevelBytes::HEADER_SIZE + LevelBytes::INDEX_ENTRY_SIZE);
    file.int16(static_cast<int>(record.size()));
    file.bytes(record);
    return file.written();
}

void readFirstLevel(Bytes file)
try {
    LevelBytes::setLevelFile(std::move(file));
    LevelData level = LevelBytes::getData(1);
    level.meta.toJson();
    if (level.grid.width() == C::NUM_BUBBLE_COLS && level.grid.height() <= MAX_COLORED_ROWS)
        LevelGenerator::colorForAttempt(level, 1);
    if (!std::ranges::all_of(
            level.grid, [](const BubbleDef& def) { return def.code >= 0 && def.code < BubbleCode::MAX; }))
        std::abort();
} catch (const Error&) {
    // A clear refusal is what a damaged file should get.
}

} // namespace
} // namespace plinkaroo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    plinkaroo::readFirstLevel({data, data + size});
    plinkaroo::readFirstLevel(plinkaroo::fileAround({data, size}));
    return 0;
}
