#pragma once

#include "engine/assets/AssetPack.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace plinkaroo {

/// Turns the game's moments into analytics events. It sends and forgets: no call here ever throws.
class Ga {
public:
    Ga() = delete;

    /// Starts a run, from the wall-clock time of its start and whether it found no saved game.
    static void begin(std::int64_t startMilliseconds, bool isFirstRun);

    /// The funnel is sent on the first run only, and each of its steps once.
    static void funnelLoadingComplete();
    static void funnelLevelStart(int level);
    static void funnelLevelWin(int level);

    static void trackLevelStart(int level);
    static void trackLevelPass(int level, int movesLeft);
    static void trackLevelFail(int level, int reason);
    static void trackLevelEnd(int level, bool passed);
    static void trackFps(int level, int fps);
    static void trackScorePass(int level, int score);
    static void trackStarsPass(int level, int stars);
    static void trackTimePlayed(int level, int seconds);
    static void trackNumFailedAttempts(int level, int count);

    /// Sent once in a run.
    static void trackViewportSize(Point size);
    static void trackEnterFullscreen(Point size);
    static void trackLeaveFullscreen(Point size);
    static void trackQuality(TextureQuality quality);
    static void trackEffects(bool on);
    static void trackPlayStoreBadge();

    inline static std::int64_t bootTimestamp = 0;
    inline static bool firstRun = false;

private:
    enum class FunnelState { NotStarted, StartSent, PassSent };
    using Value = std::optional<int>;

    static bool advanceFunnel(int level, FunnelState from, FunnelState to);
    static void sendFunnelStep(const std::string& step);
    static void sendLevels(const std::string& action, int level, Value value = {});
    static void sendGlobalEvent(const std::string& action, const std::string& label, Value value = {});
    static void gaSendEvent(const std::string& category, const std::string& action, const std::string& label,
                            Value value);

    inline static std::map<int, FunnelState> _levelPlayedLut;
    inline static bool _viewportSent = false;
};

} // namespace plinkaroo
