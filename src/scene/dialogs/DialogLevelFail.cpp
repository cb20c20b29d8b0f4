/*
 * Adds a picture and a retry button to the common result dialog, and asks for an advert as soon as
 * it is active.
 */
#include "scene/dialogs/DialogLevelFail.h"

namespace plinkaroo {
namespace {

constexpr Box PRINCESS_BOX = Box::ofSize(137, 330, 376, 445);
constexpr Box TRY_AGAIN_BOX = Box::ofSize(107, 780, 451, 180);

} // namespace

void DialogLevelFail::drawContent()
{
    // The base sets the headline field that its onShow() fills, so this call cannot be left out.
    LevelResultDialog::drawContent();
    content.addSprite(res::DIALOG_PRINCESS_LEVEL_FAIL).fitInto(PRINCESS_BOX);
    addButton(btn::OK, TRY_AGAIN_BOX, str::DialogLevelFail_Button_TryAgain);
}

void DialogLevelFail::onActivate()
{
    LevelResultDialog::onActivate();
    requestAdvert();
}

void DialogLevelFail::onButtonSelect(std::string_view button, bool /*on*/)
{
    if (button == btn::OK)
        close(Bag().set(key::RESTART));
    else
        close(Bag().set(key::BACK_TO_MAP).set(key::LEVEL, level()));
}

} // namespace plinkaroo
