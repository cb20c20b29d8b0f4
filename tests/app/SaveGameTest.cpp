#include "app/SaveGame.h"
#include "engine/platform/Storage.h"
#include "support/Device.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

class SavedGame : public testing::Test {
protected:
    void loadText(const std::string& text)
    {
        Storage storage(device.host.files(), "plinkaroo");
        storage.set("plinkaroo", text);
        storage.flush();
        SaveGame::load();
    }

    void load(const Bytes& record) { loadText(encodeBase64(record)); }
    Bytes stored()
    {
        return decodeBase64(Storage(device.host.files(), "plinkaroo").get("plinkaroo").value());
    }

    /// A whole record of version 2: these first bytes, and zeros after them.
    static Bytes record(Bytes head)
    {
        head.resize(1006);
        return head;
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
    EXPECT_EQ(stored(), record({2, 1, 0, 3, 1, 0}));
}

TEST_F(SavedGame, EveryFieldHasItsPlaceInTheRecord)
{
    Bytes bytes = record({2, 0xE8, 0x03, 2, 0, 1, 3, 1});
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
    for (const auto& [what, before, after] : cases) {
        load(before);
        EXPECT_EQ(stored(), after) << what;
    }

    loadText("not Base64!");
    EXPECT_EQ(stored(), record({2, 1, 0, 3, 1, 0}));
}

} // namespace
} // namespace plinkaroo
