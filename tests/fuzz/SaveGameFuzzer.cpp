#include "app/SaveGame.h"
#include "engine/core/Error.h"

#include <algorithm>

using namespace plinkaroo;

namespace {

/// Whatever was stored, the game must be able to go on with it, and what it then saves must need no repair.
void check(std::string_view text)
{
    SaveGame::decode(text);
    require(SaveGame::level >= 1 && SaveGame::level <= SaveGame::NUM_LEVELS, "level out of range");
    require(std::ranges::max(SaveGame::stars) <= SaveGame::MAX_STARS, "too many stars");

    const std::string saved = SaveGame::encode();
    require(SaveGame::decode(saved) && SaveGame::encode() == saved, "a saved record does not load as it is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    constexpr size_t FULL_RECORD = 1006;
    Bytes record(data, data + size);
    check(asText(record));
    check(encodeBase64(record));
    record.resize(std::max(size, FULL_RECORD));
    check(encodeBase64(record));
    return 0;
}
