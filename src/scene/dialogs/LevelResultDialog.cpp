#include "scene/dialogs/LevelResultDialog.h"

#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"
#include "scene/widgets/ButtonView.h"
#include "view/TextField.h"

namespace plinkaroo {
namespace {

/// Time for an advert to come up before a tap could leave the dialog.
constexpr double SECONDS_FOR_ADVERT = 0.25;

} // namespace

void LevelResultDialog::drawContent()
{
    mHeadline = &addHeadline("");
}

void LevelResultDialog::onShow()
{
    AbstractDialog::onShow();
    mHeadline->setText(translate(mHeadlineText, {{"level", level()}})).fit();
}

void LevelResultDialog::onActivate()
{
    AbstractDialog::onActivate();
    grayOutButtons(true);
}

void LevelResultDialog::onDeactivate()
{
    AbstractDialog::onDeactivate();
    // The back key can leave before they are due.
    cancelDelayedCalls();
}

void LevelResultDialog::requestAdvert()
{
    ZorvaneExtension::showInterstitial(*this);
    after(SECONDS_FOR_ADVERT, [this] { grayOutButtons(false); });
}

void LevelResultDialog::grayOutButtons(bool off)
{
    forEachChild<ButtonView>([off](ButtonView& button) { button.set_enabled(!off); });
}

void LevelResultDialog::onScreenPresented()
{
    live<RenderService>().sleep();
}

void LevelResultDialog::onScreenDismissed()
{
    live<RenderService>().wake();
}

} // namespace plinkaroo
