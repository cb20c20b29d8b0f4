#pragma once

#include "support/Waiting.h"
#include "window/BoardReader.h"

namespace plinkaroo {

class Installation;

/// Plays the real program's first level with eyes and a mouse.
class FirstLevelPlayer {
public:
    /// Learns what there is to see from a headless game, and hangs that in the installation's gallery.
    explicit FirstLevelPlayer(Installation& installation);

    /// From a first start, and returns as soon as the pass shows. A lost level is tried again.
    void playToAPass();

    static constexpr const char* PASS = "pass dialog";

private:
    void study();
    /// Says whether the level is passed.
    bool act();
    void shootWhenSettled(const Image& view);

    Installation& mInstallation;
    std::optional<BoardReader> mReader;
    /// Where the dialogs that stand in the way have their buttons.
    std::map<std::string, Vec2> mButtons;
    BoardReader::Reading mLastReading;
    int mNumSameReadings = 0;
    Clock::time_point mNextLook;
};

} // namespace plinkaroo
