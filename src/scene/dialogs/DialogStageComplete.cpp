/*
 * Shows the name and number of a finished stage with a picture, and plays the winning sound once
 * active. The stage is read while the content is drawn, so a dialog instance stays with that one
 * stage.
 */
#include "scene/dialogs/DialogStageComplete.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"

namespace plinkaroo {
namespace {

constexpr Vec2 PRINCESS_CORNER{74, 245};
constexpr Box NAME_BOX = Box::ofSize(46, 640, 550, 95);
constexpr Box BODY_BOX = Box::ofSize(66, 736, 510, 112);
constexpr Box BUTTON_BOX = Box::ofSize(96, 830, 451, 180);

} // namespace

void DialogStageComplete::onDestroyScene()
{
    // Releases only this dialog's own large picture; the glitter is used by other dialogs too.
    releaseArt(res::DIALOG_PRINCESS_STAGE_PASS);
}

std::vector<ResourceId> DialogStageComplete::getPictures() const
{
    return {res::DIALOG_GLITTER, res::DIALOG_PRINCESS_STAGE_PASS};
}

void DialogStageComplete::drawContent()
{
    const int stage = extras().get<int>(key::STAGE);
    content.addSprite(res::DIALOG_PRINCESS_STAGE_PASS, {}, PRINCESS_CORNER);
    content.addSprite(res::DIALOG_GLITTER);
    // A stage without a name gets an empty headline instead of failing.
    addHeadline(StageInfo::getStageName(stage).value_or(""), NAME_BOX);
    addBody(translate(str::DialogStageComplete_Body, {{"level", stage}, {"max", StageInfo::NUM_STAGES}}),
            BODY_BOX, true);
    addButton(btn::OK, BUTTON_BOX, str::DialogStageComplete_Button);
}

void DialogStageComplete::onActivate()
{
    AbstractDialog::onActivate();
    playSfx(res::LEVEL_WIN);
}

} // namespace plinkaroo
