#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Callback.h"

#include <array>
#include <string>

namespace plinkaroo {

/// The player's progress. It lives in these fields, and save() writes all of them at once.
class SaveGame {
public:
    SaveGame() = delete;

    /// Names both the storage and its field.
    static constexpr const char* KEY = "plinkaroo";
    static constexpr int VERSION = 2;
    static constexpr int NUM_LEVELS = 1000;
    static constexpr int MAX_STARS = 3;

    /// The highest unlocked level.
    inline static int level = 0;
    inline static bool musicEnabled = false;
    inline static bool soundEffectsEnabled = false;
    /// Until the loading screen has sent a new player into the first level.
    inline static bool firstRun = true;
    /// Every level has been passed.
    inline static bool gameOver = false;
    /// By level; index 0 holds -1.
    inline static std::array<int, NUM_LEVELS + 1> stars{};

    static bool exists();
    /// Always ends with a usable record, and stores it if it had to be made, converted or repaired.
    /// Both call back before they return.
    static void load(const Callback& onLoad = {});
    static void save(const Callback& onSave = {});
    static void defaults();

    static std::string encode();
    /// Fills the fields from a stored text, whatever it holds. Says whether that text can stay as it is.
    static bool decode(std::string_view text) { return read(text) == Reading::Whole; }

private:
    enum class Reading {
        Whole,
        /// Of an older version, or out of range: the fields hold all of it that can be used.
        Mended,
        /// Not a record that this game can read. The fields hold the defaults, but for a usable level.
        Damaged,
    };

    static Reading read(std::string_view text);
    static void ofBase64v1(ByteReader& record);
    static void ofBase64v2(ByteReader& record);
    static void readCommonFields(ByteReader& record);
    static bool bringIntoRange();
};

} // namespace plinkaroo
