/*
 * Turns moments of the game into events of a category, an action, a label and an optional number.
 * Level events and funnel steps share a category that names the release and the level data, while
 * global events carry the release version alone. Every event leaves through gaSendEvent(). The
 * funnel depends on state that begin() sets, so begin() has to come first; before it, firstRun is
 * false and no step is sent.
 */
#include "app/Ga.h"

#include "app/Deployment.h"
#include "app/services/ZorvaneGameServices.h"
#include "board/LevelBytes.h"
#include "engine/Runtime.h"
#include "engine/core/Strings.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr int MILLISECONDS_PER_SECOND = 1000;

std::string fourDigits(int level)
{
    return padWithZeros(level, 4);
}

// With version 1.2.3 and a versionZip of 5 this gives "1.2.3_LVL5_Levels".
std::string levelCategory()
{
    return deployment().version + "_LVL" + std::to_string(LevelBytes::versionZip) + "_Levels";
}

} // namespace

// Forgetting the levels and the viewport flag lets each funnel step and the viewport size be sent
// once more.
void Ga::begin(std::int64_t startMilliseconds, bool isFirstRun)
{
    bootTimestamp = startMilliseconds;
    firstRun = isFirstRun;
    _levelPlayedLut.clear();
    _viewportSent = false;
}

void Ga::funnelLoadingComplete()
{
    if (firstRun)
        sendFunnelStep("01_Loading_complete");
}

void Ga::funnelLevelStart(int level)
{
    if (advanceFunnel(level, FunnelState::NotStarted, FunnelState::StartSent))
        sendFunnelStep("01_Level" + fourDigits(level) + "_Start");
}

void Ga::funnelLevelWin(int level)
{
    if (advanceFunnel(level, FunnelState::StartSent, FunnelState::PassSent))
        sendFunnelStep("02_Level" + fourDigits(level) + "_Win");
}

// Moves a level one step on only if it stands exactly at `from`. A level not seen yet is inserted
// as NotStarted, the enum's zero value. So a second start sends nothing, nor does a win whose
// start was never recorded.
bool Ga::advanceFunnel(int level, FunnelState from, FunnelState to)
{
    if (!firstRun || _levelPlayedLut[level] != from)
        return false;
    _levelPlayedLut[level] = to;
    return true;
}

void Ga::trackLevelStart(int level)
{
    sendLevels("Level_Start", level);
}

void Ga::trackLevelPass(int level, int movesLeft)
{
    sendLevels("Level_Win", level, movesLeft);
}

void Ga::trackLevelFail(int level, int reason)
{
    sendLevels("Level_Fail", level, reason);
}

void Ga::trackLevelEnd(int level, bool passed)
{
    sendLevels("Level_End", level, passed ? 1 : 0);
}

void Ga::trackFps(int level, int fps)
{
    sendLevels("Stat_AvgFPS", level, fps);
}

void Ga::trackScorePass(int level, int score)
{
    sendLevels("Stat_Score", level, score);
}

void Ga::trackStarsPass(int level, int stars)
{
    sendLevels("Stat_NumStars", level, stars);
}

void Ga::trackTimePlayed(int level, int seconds)
{
    sendLevels("Stat_TimePlayed", level, seconds);
}

void Ga::trackNumFailedAttempts(int level, int count)
{
    sendLevels("Stat_NumFailedTries", level, count);
}

void Ga::trackViewportSize(Point size)
{
    // The flag is raised before the event goes out, so later sizes are dropped even if that
    // sending fails.
    if (!std::exchange(_viewportSent, true))
        sendGlobalEvent("Viewport", std::to_string(size.x) + "x" + std::to_string(size.y));
}

void Ga::trackEnterFullscreen(Point /*size*/)
{
    sendGlobalEvent("FullScreen", "Enter");
}

void Ga::trackLeaveFullscreen(Point /*size*/)
{
    sendGlobalEvent("FullScreen", "Leave");
}

void Ga::trackQuality(TextureQuality quality)
{
    sendGlobalEvent("Quality", quality == TextureQuality::High ? "hd" : "sd");
}

void Ga::trackEffects(bool on)
{
    sendGlobalEvent("Sfx", on ? "On" : "Off");
}

void Ga::trackPlayStoreBadge()
{
    sendGlobalEvent("PlayStore", "Pause");
}

void Ga::sendFunnelStep(const std::string& step)
{
    // The difference is taken in 64 bits and only then narrowed, as milliseconds since the epoch
    // don't fit an int. Part seconds are cut off: 12900 ms gives 12.
    const auto secondsSinceStart =
        static_cast<int>((platform().millisecondsSinceEpoch() - bootTimestamp) / MILLISECONDS_PER_SECOND);
    gaSendEvent(levelCategory(), "Funnel_Step", step, secondsSinceStart);
}

void Ga::sendLevels(const std::string& action, int level, Value value)
{
    gaSendEvent(levelCategory(), action, "Level_" + fourDigits(level), value);
}

void Ga::sendGlobalEvent(const std::string& action, const std::string& label, Value value)
{
    gaSendEvent(deployment().version, action, label, value);
}

void Ga::gaSendEvent(const std::string& category, const std::string& action, const std::string& label,
                     Value value)
{
    // A missing value goes out as NO_VALUE, whereas a given 0, such as that of a level not passed,
    // goes out as 0.
    ignoringErrors([&] {
        ZorvaneGameServices::trackEvent(category, action, label,
                                        value.value_or(ZorvaneGameServices::NO_VALUE));
    });
}

} // namespace plinkaroo
