#include "window/FirstLevelPlayer.h"

#include "bake/levels/GridText.h"
#include "support/WholeGame.h"
#include "window/Installation.h"

namespace plinkaroo {
namespace {

using namespace std::chrono_literals;

constexpr const char* TUTORIAL = "tutorial";
constexpr const char* FAIL = "fail dialog";

/// Only the pace of play hangs on this: a click that comes too early is lost, and made again.
constexpr auto BETWEEN_ACTIONS = 200ms;
/// So that bubbles which the reader misses do not hold the game up for good.
constexpr int READINGS_BEFORE_A_BLIND_SHOT = 5;
constexpr auto PATIENCE = 10min;

/// Every colour, clear of the HUD.
LevelData colorChart()
{
    return {WholeGame::quickLevel().meta, readGrid(R"(
        # # # # # # # # # # #
         R Y G B P O T . . .
    )")};
}

void restartAs(WholeGame& game, const LevelData& level)
{
    game.useLevel(level);
    game.tap(btn::PAUSE);
    game.tap(btn::RESTART);
    game.waitForPlay();
}

} // namespace

FirstLevelPlayer::FirstLevelPlayer(Installation& installation) : mInstallation(installation)
{
    study();
}

void FirstLevelPlayer::study()
{
    WholeGame game({.quickLevels = false, .window = Installation::PORTRAIT, .rendering = true});
    const auto noteDialog = [&](const std::string& name) {
        mButtons[name] = game.reach(btn::OK);
        mInstallation.gallery.add(name, photograph(game));
    };

    noteDialog(TUTORIAL);
    game.waitForPlay();

    restartAs(game, colorChart());
    mReader.emplace(game.play(), photograph(game));

    restartAs(game, WholeGame::quickLevel());
    game.loseLevel();
    noteDialog(FAIL);
    game.tap(btn::OK);
    game.winLevel();
    // As it appears, with its stars out, and in the other shape of the window.
    mInstallation.gallery.add(PASS, photograph(game));
    game.reach(btn::OK);
    mInstallation.gallery.add(PASS, photograph(game));
    game.host().resize(Installation::LANDSCAPE);
    mInstallation.gallery.add(PASS, photograph(game));
}

void FirstLevelPlayer::playToAPass()
{
    waitUntil([this] { return act(); }, "a pass", PATIENCE);
}

bool FirstLevelPlayer::act()
{
    mInstallation.checkAlive();
    const Image view = mInstallation.desktop.look();
    const std::string scene = mInstallation.gallery.recognize(view);
    if (scene == PASS)
        return true;
    if (Clock::now() < mNextLook)
        return false;

    if (mButtons.contains(scene))
        mInstallation.desktop.click(mButtons.at(scene));
    else
        shootWhenSettled(view);
    mNextLook = Clock::now() + BETWEEN_ACTIONS;
    return false;
}

void FirstLevelPlayer::shootWhenSettled(const Image& view)
{
    const BoardReader::Reading reading = mReader->read(view);
    mNumSameReadings = reading == std::exchange(mLastReading, reading) ? mNumSameReadings + 1 : 0;
    if (mNumSameReadings == (reading.bubbles.empty() ? READINGS_BEFORE_A_BLIND_SHOT : 1)) {
        mInstallation.desktop.click(mReader->aim(reading));
        mNumSameReadings = 0;
    }
}

} // namespace plinkaroo
