#include "scene/screens/ScreenGame.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/LevelBytes.h"
#include "engine/Runtime.h"
#include "engine/input/InputService.h"
#include "game/Game.h"
#include "game/layout/LayoutManager.h"
#include "game/world/World.h"
#include "generated/Resources.h"
#include "scene/dialogs/DialogLevelFail.h"
#include "scene/dialogs/DialogLevelPass.h"
#include "scene/dialogs/DialogPause.h"
#include "scene/dialogs/DialogTutorial.h"
#include "scene/overlays/OverlayExit.h"
#include "scene/overlays/OverlayLevelObjective.h"
#include "scene/screens/ScreenLoading.h"
#include "scene/screens/ScreenMap.h"
#include "scene/widgets/ButtonView.h"
#include "view/SpriteSheet.h"
#include "view/hud/Hud.h"

#include <cmath>

namespace plinkaroo {
namespace {

/// From building the screen to its first showing.
constexpr double SETTLE_SECONDS = 1;
/// Until the HUD has been laid out.
constexpr Box FIRST_PAUSE_BOX{0, 0, 100, 100};
/// On the way to the map: the map's own white-in takes as long.
constexpr double WHITE_OUT_SECONDS = 0.375;
/// Of the game area's width, on either side of an overlay that would touch the window's edge.
constexpr double OVERLAY_MARGIN = 0.05;

Box gameAreaInWholePixels()
{
    const Box& area = live<LayoutManager>().get_gameArea();
    return Box::ofSize(Point(area.min()), Point(area.size()));
}

} // namespace

// Building and fitting ------------------------------------------------------------------------------

std::vector<ResourceId> ScreenGame::getRequiredAssets() const
{
    std::vector<ResourceId> ids = Game::getSharedArt();
    ids.insert(ids.end(), {res::BUTTON, res::LEVELS, res::DIALOG, res::OVERLAY});
    if (!isFirstRun())
        ids.push_back(SoundManager::GAME_MUSIC);

    const ResourceId tutorial =
        DialogTutorial::getTextureId(LevelBytes::getData(SaveGame::level).meta.tutorial);
    if (tutorial != NO_RESOURCE)
        ids.push_back(tutorial);

    const GameAssets scenery(extras().get(key::LEVEL, SaveGame::level));
    ids.insert(ids.end(), {scenery.bg, scenery.ground});
    return ids;
}

bool ScreenGame::isFirstRun() const
{
    return intent().isFrom<ScreenLoading>();
}

void ScreenGame::onCreateScene()
{
    setReady(false);
    after(SETTLE_SECONDS, [this] { setReady(true); });

    mGame = &add<Game>(content, mViews);
    mGame->subscribe(*this);

    mPauseButton = &addNamed<ButtonView>(btn::PAUSE, content, FIRST_PAUSE_BOX, res::SPRITES,
                                         SpriteSheet::FRAME_UI_PAUSE_BUTTON);
    mPauseButton->delay = 0;
    hidePauseButton();

    if (!assetRegistry().isLoaded(SoundManager::GAME_MUSIC))
        startMusicOnArrival();
}

/// A new player is not kept waiting for the music.
void ScreenGame::startMusicOnArrival()
{
    mMusicArrival = assetRegistry().whenLoaded({SoundManager::GAME_MUSIC}, [this] {
        if (isShown() && !mGame->levelPass && !mGame->levelFail)
            live<SoundManager>().fadeInGameMusic();
    });
}

Box ScreenGame::getDialogBounds() const
{
    return mGame->world && !live<LayoutManager>().isPortrait ? gameAreaInWholePixels() : windowBox();
}

Box ScreenGame::getOverlayBounds() const
{
    const Box area = gameAreaInWholePixels();
    const bool touchesEdge = area.minX <= 0 || area.maxX >= windowSize().x;
    return touchesEdge ? area.inflated(-std::floor(OVERLAY_MARGIN * area.width()), 0) : area;
}

void ScreenGame::onPlayFieldResized()
{
    mPauseButton->setBounds(live<Hud>().getPauseBounds());
    // They heard of the new window before the game did, and have fitted themselves to the old game area.
    forEachDescendant<AbstractScene>([](AbstractScene& above) { above.fitContent(); });
}

// The course of an attempt --------------------------------------------------------------------------

void ScreenGame::onShow()
{
    AbstractScreen::onShow();
    // The level's own background covers the start-up one, which nothing shows again.
    removeBg();
    if (extras().has(key::START))
        initGame();
}

void ScreenGame::onActivate()
{
    AbstractScreen::onActivate();

    if (extras().has(key::RESTART))
        mSkipTutorial = true;
    if (extras().has(key::MAP))
        mSkipTutorial = false;

    if (extras().has(key::BACK_TO_MAP))
        returnToMap();
    else if (intent().isFrom<OverlayLevelObjective>())
        showTutorialOrPlay();
    else if (intent().isFrom<DialogTutorial>())
        beginPlay();
    else if (extras().has(key::RESTART))
        restartLevel();
    else if (extras().has(key::START))
        announceObjective();
    else if (extras().has(key::RESUME) || intent().isFrom<OverlayExit>())
        resumePlay();
}

void ScreenGame::onDeactivate()
{
    AbstractScreen::onDeactivate();
    enableMouseEvents(false);
}

void ScreenGame::onHide()
{
    AbstractScreen::onHide();
    mGame->putAway();
}

void ScreenGame::initGame()
{
    mCurrentLevel = extras().get(key::LEVEL, mCurrentLevel);
    mGame->initLevel(mCurrentLevel);
}

void ScreenGame::announceObjective(Bag keys)
{
    mGame->inputEnabled = false;
    mGame->showBubbles();
    showOverlay<OverlayLevelObjective>(
        keys.set(key::META, mGame->levelData.meta).set(key::LEVEL, mCurrentLevel));
}

void ScreenGame::showTutorialOrPlay()
{
    const std::string& tutorial = mGame->levelData.meta.tutorial;
    if (mSkipTutorial || DialogTutorial::getTextureId(tutorial) == NO_RESOURCE)
        beginPlay();
    else
        showDialog<DialogTutorial>(Bag().set(key::TUTORIAL_ID, tutorial));
}

void ScreenGame::showPauseButton()
{
    mPauseButton->setVisible(true);
}

void ScreenGame::hidePauseButton()
{
    mPauseButton->setVisible(false);
}

void ScreenGame::beginPlay()
{
    showPauseButton();
    mGame->inputEnabled = true;
    resumePlay();
}

void ScreenGame::resumePlay()
{
    mGame->resume();
    enableMouseEvents(true);
}

void ScreenGame::readyResultDialog() const
{
    // Its pictures come from another thread meanwhile, and do not hold up its opening.
    const auto pictures = mGame->levelFail ? std::span<const ResourceId>(DialogLevelFail::PICTURES)
                                           : std::span<const ResourceId>(DialogLevelPass::PICTURES);
    for (const ResourceId picture : pictures)
        textures().allocate(picture)->uploadLater();
}

void ScreenGame::restartLevel()
{
    // The grid may take a second to scroll away, and nothing may open over the screen meanwhile.
    enableButtons(false);
    mGame->inputEnabled = false;
    mGame->readyArtAgain();
    mGame->hideBubbles([this] {
        initGame();
        announceObjective(Bag().set(key::RESTART));
    });
}

void ScreenGame::returnToMap()
{
    mGame->abandon();
    enableButtons(false);
    enableMouseEvents(false);

    Bag keys = Bag().set(key::LEVEL, extras().get(key::LEVEL, SaveGame::level));
    for (const std::string_view flag :
         {key::STAGE_COMPLETE, key::LEVEL_PASS, key::FIRST_PASS, key::SECOND_TRY}) {
        if (extras().has(flag))
            keys.set(flag);
    }
    const auto leave = [this, keys] {
        // The cover hides the level from here on: its art goes before the map is built, so that the two
        // never lie in memory at once.
        mGame->putAway();
        changeScreen<ScreenMap>(keys);
    };
    whiteOut(WHITE_OUT_SECONDS, Ease::powIn(2), leave);
}

void ScreenGame::enableMouseEvents(bool enabled)
{
    if (mGame->gamePhase == GamePhase::Over)
        return;
    if (enabled)
        live<InputService>().subscribe(*mGame);
    else
        live<InputService>().unsubscribe(*mGame);
}

// What interrupts it --------------------------------------------------------------------------------

void ScreenGame::onMessage(Message& message)
{
    AbstractScreen::onMessage(message);

    switch (message.type) {
    case Game::MSG_ON_GAME_OVER:
        hidePauseButton();
        readyResultDialog();
        break;
    case Game::MSG_ON_LEVEL_PASS:
        showDialog<DialogLevelPass>(Bag()
                                        .set(key::LEVEL, mCurrentLevel)
                                        .set(key::NUM_STARS_EARNED, mGame->numStarsEarned)
                                        .set(key::SCORE, mGame->score));
        break;
    case Game::MSG_ON_LEVEL_FAIL: showDialog<DialogLevelFail>(Bag().set(key::LEVEL, mCurrentLevel)); break;
    case World::MSG_ON_RESIZE: onPlayFieldResized(); break;
    default: break;
    }
}

void ScreenGame::onButtonSelect(std::string_view button, bool /*on*/)
{
    if (button == btn::PAUSE && mGame->pause())
        showDialog<DialogPause>(Bag().set(key::LEVEL, mCurrentLevel));
}

void ScreenGame::onBackButton()
{
    if (mGame->gamePhase == GamePhase::Playing)
        showOverlay<OverlayExit>();
}

} // namespace plinkaroo
