/*
 * Inflates the level data, shows the logo for three seconds, then uploads the dialog art and
 * decides where the player goes. The path runs from onActivate() through a timer to onLoad(),
 * which either opens the update dialog or calls showNextScreen(). When that dialog closes,
 * onActivate() runs again and takes the shorter way on.
 */
#include "scene/screens/ScreenLoading.h"

#include "app/SaveGame.h"
#include "app/services/VersionChecker.h"
#include "board/LevelBytes.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"
#include "scene/dialogs/DialogNewVersion.h"
#include "scene/screens/ScreenGame.h"
#include "scene/screens/ScreenMap.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// The content is laid out in a frame of this size.
constexpr Vec2 FRAME_SIZE{800, 1200};
constexpr Vec2 LOGO_CORNER{24, 392};

constexpr double LOGO_SECONDS = 3;
constexpr double SECONDS_AFTER_UPDATE_DIALOG = 1;

/// So that no dialog or overlay stutters when it first opens. The fonts are read here too, while the logo
/// shows, and not at start.
void uploadDialogArt()
{
    for (const ResourceId id : AbstractDialog::SHARED_ART)
        textures().upload(id);
    textures().upload(res::DIALOG_X);
    textures().upload(res::OVERLAY);
    for (const ResourceId font : {res::DIALOG_FONT_A, res::DIALOG_FONT_B, res::OVERLAY_FONT})
        textures().font(font);
}

} // namespace

void ScreenLoading::onCreateScene()
{
    LevelBytes::setLevelFile(inflateBytes(assetRegistry().data(res::LEVELS)));
    addBg();
    content.addSprite(res::LOGO, {}, LOGO_CORNER);
}

void ScreenLoading::fitContent()
{
    // The smaller ratio keeps the whole frame in the window: 1080 by 1920 gives 1.35 and 1.6, so
    // the scale is 1.35 and 150 stays free above and below.
    const Vec2 ratio = windowSize() / FRAME_SIZE;
    content.setScale(std::min(ratio.x, ratio.y));
    content.position = (windowSize() - FRAME_SIZE * content.scale) / 2.0;
}

void ScreenLoading::onActivate()
{
    AbstractScreen::onActivate();
    // Going through onLoad() again would repeat the version check and reopen the dialog that was
    // just closed.
    if (intent().isFrom<DialogNewVersion>())
        after(SECONDS_AFTER_UPDATE_DIALOG, [this] { showNextScreen(); });
    else
        after(LOGO_SECONDS, [this] { onLoad(); });
}

void ScreenLoading::onLoad()
{
    uploadDialogArt();
    if (VersionChecker::isNewVersionAvailable())
        showDialog<DialogNewVersion>();
    else
        showNextScreen();
}

void ScreenLoading::showNextScreen()
{
    if (!SaveGame::firstRun) {
        changeScreen<ScreenMap>();
        return;
    }
    // Saved before the level starts, so that the next run opens the map even if the player quits
    // at once.
    SaveGame::firstRun = false;
    SaveGame::save();
    changeScreen<ScreenGame>(
        Bag().set(key::START, true).set(key::MAP, false).set(key::LEVEL, SaveGame::level));
}

void ScreenLoading::onDestroyScene()
{
    releaseArt(res::LOGO);
}

} // namespace plinkaroo
