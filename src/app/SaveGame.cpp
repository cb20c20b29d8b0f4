/*
 * Keeps the player's progress in static fields and turns them into a Base64 text in storage and
 * back. load() reads the text through read(), which picks the decoder by the version byte, brings
 * the values into range and says how well that went. Depending on the answer, load() sets the old
 * text aside, writes a new one or leaves it alone.
 */
#include "app/SaveGame.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "engine/platform/Storage.h"

#include <algorithm>

namespace plinkaroo {
namespace {

// The record holds one byte per level and no count, so its length depends on this number.
static_assert(SaveGame::NUM_LEVELS == StageInfo::NUM_LEVELS, "other levels need a new version of the record");

constexpr int VERSION_WITHOUT_STARS = 1;

constexpr int MUSIC_BIT = 1;
constexpr int EFFECTS_BIT = 2;

Storage openStorage()
{
    return {platform().files(), SaveGame::KEY};
}

bool isLevel(int number)
{
    return number >= 1 && number <= SaveGame::NUM_LEVELS;
}

void clearStars()
{
    SaveGame::stars.fill(0);
    SaveGame::stars[0] = -1;
}

} // namespace

bool SaveGame::exists()
{
    return openStorage().get(KEY).has_value();
}

void SaveGame::load(const Callback& onLoad)
{
    Storage storage = openStorage();
    if (const std::optional<std::string> text = storage.get(KEY)) {
        // A version 1 record comes back as Mended and so is rewritten as version 2 at once.
        // Setting a damaged text aside has to come before save(), which writes to the same key.
        const Reading reading = read(*text);
        // Perhaps a later release can read it, so it is kept apart from what is saved from now on.
        if (reading == Reading::Damaged)
            storage.keepAside();
        if (reading != Reading::Whole)
            save();
    } else {
        defaults();
        save();
    }
    if (onLoad)
        onLoad();
}

void SaveGame::save(const Callback& onSave)
{
    Storage storage = openStorage();
    storage.set(KEY, encode());
    storage.flush();
    if (onSave)
        onSave();
}

void SaveGame::defaults()
{
    level = 1;
    firstRun = true;
    musicEnabled = true;
    soundEffectsEnabled = true;
    gameOver = false;
    clearStars();
}

// Writes 1006 bytes before the Base64 step: version 1, level 2, switches 1, two flags 1 each, then
// 1000 for the stars. The switches byte is 3 with both on and 1 with music alone. ofBase64v2()
// must read in this same order.
std::string SaveGame::encode()
{
    ByteWriter record;
    record.uint8(VERSION);
    record.int16(level);
    record.uint8((musicEnabled ? MUSIC_BIT : 0) | (soundEffectsEnabled ? EFFECTS_BIT : 0));
    record.uint8(firstRun);
    record.uint8(gameOver);
    for (int n = 1; n <= NUM_LEVELS; ++n)
        record.uint8(stars[n]);
    return encodeBase64(record.written());
}

SaveGame::Reading SaveGame::read(std::string_view text)
{
    // Zero is no level, so if reading fails before the level is reached, the catch block keeps the
    // default of 1. A record that breaks off after level 57 gives 57 with no stars.
    level = 0;
    try {
        const Bytes bytes = decodeBase64(text);
        ByteReader record(bytes);
        const int version = record.uint8();
        if (version == VERSION_WITHOUT_STARS)
            ofBase64v1(record);
        else if (version == VERSION)
            ofBase64v2(record);
        else
            throw Error("unknown version of the saved game");
        // Called on its own line, so that the clamping also happens for an old version, where the
        // test below would give Mended anyway.
        const bool wasInRange = bringIntoRange();
        return wasInRange && version == VERSION ? Reading::Whole : Reading::Mended;
    } catch (const Error&) {
        // Of a damaged record only the level is worth keeping, if reading got that far.
        const int levelRead = level;
        defaults();
        if (isLevel(levelRead))
            level = levelRead;
        return Reading::Damaged;
    }
}

void SaveGame::readCommonFields(ByteReader& record)
{
    level = record.int16();
    const int switches = record.uint8();
    musicEnabled = (switches & MUSIC_BIT) != 0;
    soundEffectsEnabled = (switches & EFFECTS_BIT) != 0;
    firstRun = record.uint8() == 1;
    clearStars();
}

// With level 5, levels 1 to 4 get three stars. The last level counts as passed only if the stored
// level is above 1000, so this has to run before bringIntoRange() clamps it. The old music switch
// is overridden, the effects switch is kept.
void SaveGame::ofBase64v1(ByteReader& record)
{
    readCommonFields(record);

    // That version kept no stars, so every level that was passed gets all of them.
    for (int n = 1; n < level && n <= NUM_LEVELS; ++n)
        stars[n] = MAX_STARS;
    gameOver = stars[NUM_LEVELS] > 0;
    musicEnabled = true;
}

void SaveGame::ofBase64v2(ByteReader& record)
{
    readCommonFields(record);
    gameOver = record.uint8() == 1;
    // Starts at index 1, so the -1 that clearStars() put at index 0 survives.
    std::ranges::copy(record.bytes(NUM_LEVELS), &stars[1]);
}

/// Says whether everything was in range already.
bool SaveGame::bringIntoRange()
{
    const bool wasInRange = isLevel(level) && std::ranges::max(stars) <= MAX_STARS;
    level = std::clamp(level, 1, NUM_LEVELS);
    for (int& count : stars)
        count = std::min(count, MAX_STARS);
    return wasInRange;
}

} // namespace plinkaroo
