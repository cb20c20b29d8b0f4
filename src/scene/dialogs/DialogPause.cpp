/*
 * Offers restart, settings and the way back to the map, and lowers the music between onShow() and
 * onHide(). Button taps pass through whenRunning() to carryOut(), which opens the settings as a
 * child or closes with the matching keys.
 */
#include "scene/dialogs/DialogPause.h"

#include "app/SoundManager.h"
#include "engine/Runtime.h"
#include "scene/dialogs/DialogSettings.h"
#include "view/TextField.h"

namespace plinkaroo {
namespace {

constexpr Box LEVEL_BOX = Box::ofSize(100, 218, 450, 122);
constexpr Box RESTART_BOX = Box::ofSize(76, 365, 498, 180);
constexpr Box SETTINGS_BOX = Box::ofSize(76, 550, 498, 180);
constexpr Box MAP_BOX = Box::ofSize(76, 735, 498, 180);

constexpr double PAUSED_MUSIC_VOLUME = 0.25;

} // namespace

void DialogPause::drawContent()
{
    // Empty for now, because the level is only read in onShow().
    mHeadline = &addHeadline("", LEVEL_BOX);
    addButton(btn::RESTART, RESTART_BOX, str::DialogPause_Button_Restart);
    addButton(btn::SETTINGS, SETTINGS_BOX, str::DialogPause_Button_Settings);
    addButton(btn::BACK_TO_MAP, MAP_BOX, str::DialogPause_Button_BackToMap);
}

void DialogPause::onShow()
{
    AbstractDialog::onShow();
    enableButtons(true);
    mLevel = extras().get<int>(key::LEVEL);
    mHeadline->setText(translate(str::DialogPause_Headline, {{"level", mLevel}})).fit();
    live<SoundManager>().system().setMusicVolume(PAUSED_MUSIC_VOLUME);
}

void DialogPause::onHide()
{
    AbstractDialog::onHide();
    live<SoundManager>().system().setMusicVolume(1);
}

void DialogPause::onButtonSelect(std::string_view button, bool /*on*/)
{
    // The name is copied because the action may run after this call, when the view's text could be
    // gone.
    whenRunning([this, chosen = std::string(button)] { carryOut(chosen); });
}

void DialogPause::carryOut(std::string_view button)
{
    if (button == btn::SETTINGS)
        openChild(sceneKind<DialogSettings>());
    else if (button == btn::RESTART)
        close(Bag().set(key::RESTART));
    else if (button == btn::BACK_TO_MAP)
        close(Bag().set(key::BACK_TO_MAP).set(key::LEVEL, mLevel));
    else
        close(Bag().set(key::RESUME));
}

} // namespace plinkaroo
