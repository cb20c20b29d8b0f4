/*
 * Shows a text with one button that opens the store page for the deployment's appId; the close
 * button and the back key both close the dialog with an empty result.
 */
#include "scene/dialogs/DialogNewVersion.h"

#include "app/Deployment.h"
#include "engine/Runtime.h"

namespace plinkaroo {
namespace {

constexpr Box BODY_BOX = Box::ofSize(63, 420, 520, 300);
constexpr const char* STORE_LINK = "market://details?id=";

} // namespace

void DialogNewVersion::drawContent()
{
    addHeadline(translate(str::DialogNewVersion_Headline));
    addBody(translate(str::DialogNewVersion_Body), BODY_BOX, true);
    addButton(btn::OK, OK_BOX, str::DialogNewVersion_Button);
}

void DialogNewVersion::onButtonSelect(std::string_view button, bool /*on*/)
{
    if (button == btn::OK)
        platform().openLink(STORE_LINK + deployment().appId);
    else
        close();
}

} // namespace plinkaroo
