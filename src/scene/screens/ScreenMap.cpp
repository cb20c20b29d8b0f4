/*
 * Shows the level map of one stage and routes the player on from it. onShow() turns the extras
 * into the state of one showing and builds the map; onActivate() then looks at where the player
 * comes from and starts an announcement, a dialog, the avatar's walk or plain browsing. Choices
 * come back from the map as messages and lead to changeStage() or playLevel(). The map is gone
 * between showings, and already once playLevel() has covered it, so code that can run then checks
 * mLevelMap first.
 */
#include "scene/screens/ScreenMap.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"
#include "map/LevelMap.h"
#include "scene/dialogs/DialogGameOver.h"
#include "scene/dialogs/DialogSettings.h"
#include "scene/dialogs/DialogStageComplete.h"
#include "scene/overlays/OverlayExit.h"
#include "scene/overlays/OverlayNewStage.h"
#include "scene/screens/ScreenChangeStage.h"
#include "scene/screens/ScreenGame.h"
#include "scene/widgets/ButtonView.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr double WHITE_OUT_SECONDS = 0.5;
constexpr double SECONDS_BEFORE_GAME_OVER = 0.5;

} // namespace

int ScreenMap::currentStage() const
{
    return StageInfo::levelToStage(currentLevel);
}

/// After a stage's last level the keys name the first of the next stage, but the map stays where it is.
int ScreenMap::levelToShow() const
{
    // With LEVEL at 16 and STAGE_COMPLETE set this gives 15. Without a LEVEL key it starts from
    // the saved level.
    return extras().get(key::LEVEL, SaveGame::level) - (extras().has(key::STAGE_COMPLETE) ? 1 : 0);
}

bool ScreenMap::isOnFurthestStage() const
{
    return currentStage() >= StageInfo::levelToStage(SaveGame::level);
}

bool ScreenMap::isBrowsing() const
{
    return isRunning() && !mAdvanceAvatar && !mWaypointSelected;
}

// One showing ---------------------------------------------------------------------------------------

std::vector<ResourceId> ScreenMap::getRequiredAssets() const
{
    // Asks levelToShow() and not currentLevel, which still holds the level of the previous showing
    // until onShow() has run.
    const LevelMapAssets::Ids stageArt = StageInfo::getAssetIds(levelToShow());
    std::vector ids(stageArt.begin(), stageArt.end());
    ids.insert(ids.end(), {res::MAP_ELEMENTS, res::MAP_ORNAMENTS, res::HUD_FONT, res::MAP_PUPPY,
                           res::SPARKLE_BURST, SoundManager::MAP_MUSIC});
    return ids;
}

void ScreenMap::onCreateScene()
{
    mHud.emplace(*this, content);
}

void ScreenMap::onShow()
{
    stageCompleted = extras().has(key::STAGE_COMPLETE);
    currentLevel = levelToShow();
    // Relies on the two lines above, since isOnFurthestStage() works from currentLevel. The avatar
    // walks only after the first pass of a level, and not after a stage's last one, where the
    // dialog and the change of stage follow instead. The flag holds until the next onShow(), and
    // isBrowsing() is false for as long.
    mAdvanceAvatar = isOnFurthestStage() && extras().has(key::LEVEL_PASS) && extras().has(key::FIRST_PASS) &&
                     !stageCompleted;
    mWaypointSelected = false;
    mTeasing = false;

    removeBg();
    drawLevelMap();
    mHud->settingsButton().setVisible(!mAdvanceAvatar);
    AbstractScreen::onShow();

    mLevelMap->centerWaypoint(currentLevel);
    if (extras().has(key::TEASE))
        mLevelMap->teaseInit();
    if (mAdvanceAvatar)
        mLevelMap->allowScrolling(false);
    startMusic();
}

void ScreenMap::drawLevelMap()
{
    mLevelMap = &add<LevelMap>(content, currentLevel, mAdvanceAvatar, stageCompleted);
    // If the saved level is 8 and has just been unlocked, the avatar is put on 7 here, and
    // onActivate() walks it to 8. On an earlier stage there is no place for it.
    if (isOnFurthestStage())
        mLevelMap->setAvatarToLevel(SaveGame::level - (mAdvanceAvatar ? 1 : 0));
    else
        mLevelMap->hideAvatar();
}

void ScreenMap::startMusic()
{
    // The callback runs once the game music has faded, which can be after playLevel() has already
    // faded the map music out.
    live<SoundManager>().fadeOutGameMusic([this] {
        // That took long enough for the player to be on the way to the next level.
        if (!mWaypointSelected)
            live<SoundManager>().fadeInMapMusic();
    });
}

void ScreenMap::fitContent()
{
    // A resize can come while there is no map; the HUD is made with the scene and stays.
    if (mLevelMap)
        mLevelMap->resize();
    mHud->fit();
}

void ScreenMap::onResize()
{
    AbstractScreen::onResize();
    // Scrolling is decided afresh, so that a resize does not switch it on during the avatar's walk
    // or on the way to a level.
    if (mLevelMap)
        mLevelMap->allowScrolling(isBrowsing());
}

void ScreenMap::onDeactivate()
{
    AbstractScreen::onDeactivate();
    if (mLevelMap)
        mLevelMap->disableInput();
}

void ScreenMap::onHide()
{
    AbstractScreen::onHide();
    freeLevelMap();
    stageCompleted = false;
}

void ScreenMap::freeLevelMap()
{
    // The pointer is cleared first, so a second call does nothing: onHide() comes here again after
    // playLevel() has freed the map.
    if (mLevelMap)
        std::exchange(mLevelMap, nullptr)->free();
}

// Where the player comes from -----------------------------------------------------------------------

void ScreenMap::onActivate()
{
    AbstractScreen::onActivate();

    // The first match wins, so the order matters. A completed stage passes through here twice:
    // coming from the game it opens the dialog, and coming back from the dialog it leaves the
    // stage.
    if (intent().isFrom<ScreenChangeStage>()) {
        announceStage();
    } else if (intent().isFrom<ScreenGame>() && stageCompleted && extras().has(key::FIRST_PASS)) {
        showDialog<DialogStageComplete>(Bag().set(key::STAGE, currentStage()));
    } else if (intent().isFrom<DialogStageComplete>()) {
        leaveCompletedStage();
    } else if (mAdvanceAvatar) {
        mLevelMap->centerWaypoint(SaveGame::level);
        mLevelMap->advanceAvatarToLevel(SaveGame::level);
    } else if (!(intent().isFrom<OverlayNewStage>() && mTeasing)) {
        // Reached on a plain visit and after a dialog or overlay closes. If the new stage's
        // overlay closes while the pan still runs, input stays off and the pan's callback turns it
        // on.
        mLevelMap->enableInput();
    }
}

void ScreenMap::announceStage()
{
    if (extras().has(key::TEASE)) {
        // The pan and the overlay run side by side, and whichever ends last enables the input. If
        // the pan ends first, isBrowsing() is false under the overlay, and onActivate() does it
        // when the overlay closes.
        mTeasing = true;
        mLevelMap->tease([this] {
            mTeasing = false;
            // Otherwise the press that closes the overlay could choose a level beneath it.
            if (isBrowsing())
                mLevelMap->enableInput();
        });
    }
    showOverlay<OverlayNewStage>(Bag().set(key::STAGE, currentStage()));
}

void ScreenMap::leaveCompletedStage()
{
    // The gameOver flag lets the celebration happen once; later passes take the ordinary way
    // below.
    if (SaveGame::level == StageInfo::NUM_LEVELS && !SaveGame::gameOver) {
        celebrateLastLevel();
        return;
    }
    changeScreen<ScreenChangeStage>(
        Bag().set(key::OLD_LEVEL, currentLevel).set(key::NEW_LEVEL, SaveGame::level).set(key::TEASE));
}

void ScreenMap::celebrateLastLevel()
{
    // Otherwise the settings dialog could be opened in the half second before the other dialog.
    enableButtons(false);
    // Saved before the wait, so that quitting during it does not bring the celebration back.
    SaveGame::gameOver = true;
    SaveGame::save();
    after(SECONDS_BEFORE_GAME_OVER, [this] { showDialog<DialogGameOver>(); });
}

// Where the player goes -----------------------------------------------------------------------------

void ScreenMap::onMessage(Message& message)
{
    AbstractScreen::onMessage(message);

    if (message.type == LevelMap::MSG_SELECT_CHANGE_STAGE_BUTTON)
        changeStage(message.payload<Bag>().get<int>(LevelMap::KEY_DIRECTION));
    else if (message.type == LevelMap::MSG_SELECT_WAYPOINT)
        playLevel(message.payload<Bag>().get<int>(LevelMap::KEY_LEVEL));
}

void ScreenMap::changeStage(int direction)
{
    // From stage 3 a direction of -1 leads to stage 2 and names its first level. A step onto the
    // furthest stage names the saved level instead, which may lie further along.
    const int stage = currentStage() + direction;
    const bool isFurthest = stage == StageInfo::levelToStage(SaveGame::level);
    const int level = isFurthest ? SaveGame::level : StageInfo::firstLevelOf(stage);
    changeScreen<ScreenChangeStage>(Bag().set(key::OLD_LEVEL, currentLevel).set(key::NEW_LEVEL, level));
}

void ScreenMap::playLevel(int level)
{
    // Set before anything else: from here isBrowsing() refuses the settings and the back button,
    // and startMusic() no longer brings the map music in.
    mWaypointSelected = true;
    disableBackButton();
    mLevelMap->disableInput();
    live<SoundManager>().fadeOutMapMusic();

    // Runs after playLevel() has returned, hence the copy of the level. The map has to be freed
    // before the release of the art it draws with, and currentLevel still names the stage whose
    // art that is.
    const auto startLevel = [this, level] {
        // The cover hides the map from here on: its art goes before the level's comes.
        freeLevelMap();
        std::ranges::for_each(StageInfo::getAssetIds(currentLevel), releaseArt);
        changeScreen<ScreenGame>(Bag().set(key::START, true).set(key::MAP, true).set(key::LEVEL, level));
    };
    whiteOut(WHITE_OUT_SECONDS, Ease::powOut(2), startLevel);
}

void ScreenMap::onButtonSelect(std::string_view button, bool /*on*/)
{
    if (button == btn::SETTINGS && isBrowsing())
        showDialog<DialogSettings>();
}

void ScreenMap::onBackButton()
{
    if (isBrowsing())
        showOverlay<OverlayExit>();
}

} // namespace plinkaroo
