/*
 * Draws two switches and applies each tap at once to both the saved settings and the running
 * SoundManager. The new values reach storage only in saveAndClose(), which the close button and
 * the back key share.
 */
#include "scene/dialogs/DialogSettings.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "engine/Runtime.h"
#include "scene/screens/ScreenMap.h"
#include "scene/widgets/ToggleButtonView.h"

namespace plinkaroo {
namespace {

constexpr Box TITLE_BOX = Box::ofSize(104, 218, 444, 95);
constexpr Box MUSIC_LABEL_BOX = Box::ofSize(111, 371, 418, 72);
constexpr Box MUSIC_BOX = Box::ofSize(75, 428, 498, 180);
constexpr Box EFFECTS_LABEL_BOX = Box::ofSize(111, 641, 418, 72);
constexpr Box EFFECTS_BOX = Box::ofSize(75, 700, 498, 180);

} // namespace

void DialogSettings::drawContent()
{
    addHeadline(translate(str::DialogSettings_Headline), TITLE_BOX);
    addBody(translate(str::DialogSettings_Music), MUSIC_LABEL_BOX, false, "music");
    addOnOffButton(btn::MUSIC, MUSIC_BOX, SaveGame::musicEnabled);
    addBody(translate(str::DialogSettings_Effects), EFFECTS_LABEL_BOX, false, "effects");
    addOnOffButton(btn::EFFECTS, EFFECTS_BOX, SaveGame::soundEffectsEnabled);
}

void DialogSettings::addOnOffButton(std::string_view button, const Box& box, bool on)
{
    addNamed<ToggleButtonView>(button, content, box, on, translate(str::DialogSettings_Button_On),
                               translate(str::DialogSettings_Button_Off));
}

void DialogSettings::onShow()
{
    AbstractDialog::onShow();
    // Switches work while the dialog is still opening; only closing has to wait, through
    // whenRunning().
    enableButtons(true);
}

void DialogSettings::onButtonSelect(std::string_view button, bool /*on*/)
{
    if (button == btn::EFFECTS)
        toggleEffects();
    else if (button == btn::MUSIC)
        toggleMusic();
    else
        whenRunning([this] { saveAndClose(); });
}

void DialogSettings::toggleEffects()
{
    SaveGame::soundEffectsEnabled = !SaveGame::soundEffectsEnabled;
    // The manager keeps its own flag, so the two must change together.
    live<SoundManager>().effects = SaveGame::soundEffectsEnabled;
    // The click lets the player hear that effects are back. It comes after the flag is set, and
    // switching off stays silent.
    if (SaveGame::soundEffectsEnabled)
        playSfx(res::BUTTON_CLICK);
}

void DialogSettings::toggleMusic()
{
    auto& sound = live<SoundManager>();
    SaveGame::musicEnabled = !SaveGame::musicEnabled;
    // Set before the music is started or stopped, since the branches below decide by the new
    // value.
    sound.music = SaveGame::musicEnabled;

    if (!sound.music)
        sound.stopMusic();
    else if (findAncestor<ScreenMap>())
        sound.fadeInMapMusic();
    else
        sound.fadeInGameMusic();
}

void DialogSettings::saveAndClose()
{
    SaveGame::save();
    close();
}

} // namespace plinkaroo
