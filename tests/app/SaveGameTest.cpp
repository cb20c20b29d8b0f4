/*
 * Checks the saved game, a record of 1006 bytes in Base64, and what becomes of old, damaged or
 * unreadable ones. Byte 0 is the version, bytes 1 and 2 the level with its low byte first, byte 3
 * the sound switches, byte 4 the first run and byte 5 the game's end. The stars follow, with level
 * n at byte 5 + n. SavedGame calls load() on a headless device's store, while SavedGameOnDisk
 * starts the whole app over a folder.
 */
#include "app/SaveGame.h"
#include "app/RunningApp.h"
#include "engine/platform/Storage.h"
#include "support/Device.h"
#include "support/OrdinaryRights.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

namespace plinkaroo {
namespace {

/// A whole record of version 2: these first bytes, and zeros after them.
Bytes record(Bytes head)
{
    head.resize(1006);
    return head;
}

class SavedGame : public testing::Test {
protected:
    // The text is flushed to the store first, since load() does not know this Storage object.
    void loadText(const std::string& text)
    {
        Storage storage(device.host.files(), "plinkaroo");
        storage.set("plinkaroo", text);
        storage.flush();
        SaveGame::load();
    }

    void load(const Bytes& record) { loadText(encodeBase64(record)); }
    // Reads through a new Storage, and so sees what was really written.
    Bytes stored()
    {
        return decodeBase64(Storage(device.host.files(), "plinkaroo").get("plinkaroo").value());
    }

    Device device;
};

TEST_F(SavedGame, TheFirstRunStoresTheDefaults)
{
    EXPECT_FALSE(SaveGame::exists());
    int numCalls = 0;
    SaveGame::load([&] { ++numCalls; });

    EXPECT_EQ(numCalls, 1);
    EXPECT_TRUE(SaveGame::exists());
    // Version 2, level 1, music and effects on, a first run, and the game not over.
    EXPECT_EQ(stored(), record({2, 1, 0, 3, 1, 0}));
}

TEST_F(SavedGame, EveryFieldHasItsPlaceInTheRecord)
{
    // 0xE8 + 3 * 256 is level 1000. The 2 in byte 3 means effects without music.
    Bytes bytes = record({2, 0xE8, 0x03, 2, 0, 1, 3, 1});
    // Byte 1005 holds the stars of level 1000, the last one.
    bytes.back() = 2;
    load(bytes);

    EXPECT_EQ(SaveGame::level, 1000);
    EXPECT_TRUE(!SaveGame::musicEnabled && SaveGame::soundEffectsEnabled && !SaveGame::firstRun &&
                SaveGame::gameOver);
    EXPECT_THAT(std::span(SaveGame::stars).first(4), testing::ElementsAre(-1, 3, 1, 0));
    EXPECT_EQ(SaveGame::stars[1000], 2);
    EXPECT_EQ(SaveGame::encode(), encodeBase64(bytes));
}

TEST_F(SavedGame, OldAndDamagedRecordsAreStoredMended)
{
    // Level 0xE9 + 3 * 256 = 1001 lies just past the last. It becomes level 1000 with the game
    // over and three stars everywhere.
    Bytes allPassed(1006, 3);
    std::ranges::copy(Bytes{2, 0xE8, 0x03, 1, 0, 1}, allPassed.begin());

    const struct {
        const char* what;
        Bytes before;
        Bytes after;
    } cases[] = {
        {"version 1", {1, 4, 0, 2, 0}, record({2, 4, 0, 3, 0, 0, 3, 3, 3})},
        {"version 1 past the last level", {1, 0xE9, 0x03, 0, 0}, allPassed},
        {"cut short", {2, 57, 0, 0, 0, 1}, record({2, 57, 0, 3, 1, 0})},
        {"cut short, with no usable level", {2, 0xFF, 0x7F, 0}, record({2, 1, 0, 3, 1, 0})},
        {"unknown version", record({3, 57, 0}), record({2, 1, 0, 3, 1, 0})},
        {"empty", {}, record({2, 1, 0, 3, 1, 0})},
        {"negative level", record({2, 0xFF, 0xFF, 1, 0, 0, 2}), record({2, 1, 0, 1, 0, 0, 2})},
        {"too many stars", record({2, 3, 0, 1, 0, 0, 200, 2}), record({2, 3, 0, 1, 0, 0, 3, 2})},
    };
    // A short record keeps only a usable level, and the rest returns to the defaults: 57 stays,
    // but 0x7FFF becomes 1. A whole one has just its bad values mended, so 200 stars become 3.
    for (const auto& [what, before, after] : cases) {
        load(before);
        EXPECT_EQ(stored(), after) << what;
    }

    loadText("not Base64!");
    EXPECT_EQ(stored(), record({2, 1, 0, 3, 1, 0}));
}

namespace fs = std::filesystem;

/// A data folder on disk, with what a hostile world, or a later release, has left in it.
class SavedGameOnDisk : public testing::Test {
protected:
    /// Starts the game, which comes up with a whole record of its own.
    void expectStartWithLevel(int level, const std::string& what)
    {
        const RunningApp app({.files = files});
        EXPECT_TRUE(app.hasStarted) << what;
        // Looks at what the start has left on disk, which must decode as a whole record and not
        // merely be present.
        const std::optional<std::string> record = Storage(*files, SaveGame::KEY).get(SaveGame::KEY);
        EXPECT_TRUE(record && SaveGame::decode(*record)) << what;
        EXPECT_EQ(SaveGame::level, level) << what;
    }

    void writeRecord(const std::string& text) const
    {
        Storage storage(*files, SaveGame::KEY);
        storage.set(SaveGame::KEY, text);
        storage.flush();
    }

    size_t numEntries() const { return std::distance(fs::directory_iterator(folder.path()), {}); }

    TemporaryFolder folder;
    fs::path save = folder.path() / "plinkaroo.json";
    std::shared_ptr<DiskFileStore> files = std::make_shared<DiskFileStore>(folder.path());
};

TEST_F(SavedGameOnDisk, WhateverCannotBeReadIsKeptAsideAndTheGameStartsAtOnceWithANewRecord)
{
    Bytes cutShort = record({2, 57, 0, 0, 0, 1});
    cutShort.resize(6);
    std::string inLines = encodeBase64(record({2, 9, 0}));
    // Breaks the text after every 76 characters. The step is 77 because each inserted line break
    // moves the rest along by one: 76, 153, 230.
    for (size_t at = 76; at < inLines.size(); at += 77)
        inLines.insert(at, "\n");

    const struct {
        const char* what;
        std::function<void()> make;
        fs::file_type kept;
        int level;
    } cases[] = {
        {"a pipe", [&] { ::mkfifo(save.c_str(), S_IRUSR | S_IWUSR); }, fs::file_type::fifo, 1},
        {"a folder", [&] { fs::create_directory(save); }, fs::file_type::directory, 1},
        {"not Base64", [&] { writeRecord("not Base64!"); }, fs::file_type::regular, 1},
        {"Base64 in lines", [&] { writeRecord(inLines); }, fs::file_type::regular, 1},
        {"cut short", [&] { writeRecord(encodeBase64(cutShort)); }, fs::file_type::regular, 57},
        {"a later version",
         [&] {
             writeRecord(encodeBase64(record({3, 9, 0})));
         },
         fs::file_type::regular, 1},
    };
    // Where the first of them would go, there is a folder already.
    fs::create_directory(folder.path() / "plinkaroo.json.damaged");

    // The plain name is taken by the folder above, so the six cases are kept under the numbers 2
    // to 7.
    int kept = 2;
    for (const auto& [what, make, type, level] : cases) {
        fs::remove(save);
        make();
        // Only a regular file has its content read: opening the pipe would block, as nobody writes
        // to it.
        const std::string before = type == fs::file_type::regular ? contentOf(save) : "";
        expectStartWithLevel(level, what);

        const fs::path keptAs = folder.path() / ("plinkaroo.json.damaged" + std::to_string(kept++));
        EXPECT_EQ(fs::symlink_status(keptAs).type(), type) << what;
        if (type == fs::file_type::regular) {
            EXPECT_EQ(contentOf(keptAs), before) << what;
        }
    }

    // A record that can be read is mended, and nothing of it kept aside.
    for (const Bytes& readable :
         {Bytes{1, 4, 0, 2, 0}, record({2, 0xFF, 0xFF, 1}), record({2, 3, 0, 1, 0, 0, 9})}) {
        // The save from the previous start still exists and is overwritten, so the number of
        // entries changes only if something is kept aside.
        const size_t entries = numEntries();
        writeRecord(encodeBase64(readable));
        // The low byte is enough for levels 4 and 3. The 0xFF belongs to the negative level, which
        // is mended to 1.
        expectStartWithLevel(readable[1] == 0xFF ? 1 : readable[1], "a readable record");
        EXPECT_EQ(numEntries(), entries);
    }
}

TEST_F(SavedGameOnDisk, ASaveThatThePlayerMayNotReadIsKeptAsideUntouchedAndTheGameStartsAnew)
{
    const fs::path elsewhere = folder.path() / "elsewhere.json";
    const struct {
        const char* what;
        std::function<void()> make;
        fs::file_type kept;
    } cases[] = {
        {"a file", [&] { fs::copy_file(elsewhere, save); }, fs::file_type::regular},
        {"a link to a file", [&] { fs::create_symlink(elsewhere, save); }, fs::file_type::symlink},
    };
    // A good record of level 9, so that a start at level 1 proves that it was not read.
    writeRecord(encodeBase64(record({2, 9, 0})));
    fs::rename(save, elsewhere);
    const std::string before = contentOf(elsewhere);

    for (const auto& [what, make, type] : cases) {
        fs::remove(save);
        make();
        // This follows a link, so in the second case it changes the file behind it.
        fs::permissions(save, fs::perms::none);
        fs::permissions(elsewhere, fs::perms::none);
        {
            // Permissions do not hold back a superuser, so the start runs with ordinary rights.
            const OrdinaryRights player;
            expectStartWithLevel(1, what);
        }
        const fs::path keptAs = folder.path() / "plinkaroo.json.damaged";
        EXPECT_EQ(fs::symlink_status(keptAs).type(), type) << what;
        for (const fs::path& untouched : {keptAs, elsewhere})
            EXPECT_EQ(fs::status(untouched).permissions(), fs::perms::none) << what;
        // A loop of its own, after all permissions are checked: making the kept link readable also
        // changes the file behind it, which would spoil that file's check.
        for (const fs::path& untouched : {keptAs, elsewhere}) {
            fs::permissions(untouched, fs::perms::owner_read);
            EXPECT_EQ(contentOf(untouched), before) << what;
        }
        // Frees the name for the next case, and removes a link without its target.
        fs::remove(keptAs);
    }
}

} // namespace
} // namespace plinkaroo
