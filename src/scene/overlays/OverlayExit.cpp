/*
 * Adds one multiline text to the base's picture, and replaces the base's closing at the back key
 * with leaving the application.
 */
#include "scene/overlays/OverlayExit.h"

#include "engine/Runtime.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr Box NOTICE_BOX = Box::ofSize(100, 100, 800, 250);

} // namespace

void OverlayExit::onCreateScene()
{
    AbstractOverlay::onCreateScene();
    fill(createTextField(NOTICE_BOX, true), translate(str::Common_Exit));
}

void OverlayExit::onBackButton()
{
    runtime().exit();
}

} // namespace plinkaroo
