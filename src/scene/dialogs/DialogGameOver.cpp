/*
 * Builds a dialog with one text and one button over a glitter picture, and plays the winning sound
 * once it is active.
 */
#include "scene/dialogs/DialogGameOver.h"

#include "engine/Runtime.h"

namespace plinkaroo {
namespace {

constexpr Box BODY_BOX = Box::ofSize(162, 375, 318, 400);

} // namespace

void DialogGameOver::drawContent()
{
    content.addSprite(res::DIALOG_GLITTER);
    addHeadline(translate(str::DialogAllLevelsPassed_Headline));
    addBody(translate(str::DialogAllLevelsPassed_Body), BODY_BOX, true);
    addButton(btn::OK, OK_BOX, str::DialogAllLevelsPassed_Button);
}

void DialogGameOver::onActivate()
{
    AbstractDialog::onActivate();
    playSfx(res::LEVEL_WIN);
}

void DialogGameOver::onButtonSelect(std::string_view /*button*/, bool /*on*/)
{
    // The button's name does not matter here, while the back key still closes with BACK.
    close(Bag().set(key::BACK_TO_MAP));
}

} // namespace plinkaroo
