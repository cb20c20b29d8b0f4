#include "scene/overlays/OverlayNewStage.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"

#include <cmath>

namespace plinkaroo {
namespace {

constexpr Box HEAD_BOX = Box::ofSize(156, 108, 660, 160);
constexpr Box BODY_BOX = Box::ofSize(100, 275, 800, 115);

/// A window counts as wide while it is less than this many times as high as it is wide.
constexpr double WIDE_WINDOW = 1.2;
/// Shares of the window's width, on either side.
constexpr double WIDE_MARGIN = 0.25;
constexpr double NARROW_MARGIN = 0.05;
/// Shares of its height: an overlay that would be taller than the first keeps the second free above
/// and below.
constexpr double MAX_HEIGHT = 0.4;
constexpr double FLAT_MARGIN = 0.35;

double lessMargins(double length, double share)
{
    return length - 2 * std::floor(share * length);
}

} // namespace

void OverlayNewStage::onCreateScene()
{
    AbstractOverlay::onCreateScene();
    mTfHead = &createTextField(HEAD_BOX);
    mTfBody = &createTextField(BODY_BOX);
}

void OverlayNewStage::onShow()
{
    AbstractOverlay::onShow();
    const int stage = extras().get<int>(key::STAGE);
    fill(*mTfHead,
         translate(str::OverlayNewStage_Headline, {{"stage", stage}, {"max", StageInfo::NUM_STAGES}}));
    fill(*mTfBody, StageInfo::getStageName(stage).value_or(""));
}

void OverlayNewStage::fitContent()
{
    const Vec2 window = windowSize();
    const bool isWide = window.x * WIDE_WINDOW > window.y;
    double scale = lessMargins(window.x, isWide ? WIDE_MARGIN : NARROW_MARGIN) / pictureSize().x;
    if (isWide && pictureSize().y * scale > MAX_HEIGHT * window.y)
        scale = lessMargins(window.y, FLAT_MARGIN) / pictureSize().y;
    centerIn(windowBox(), scale);
}

} // namespace plinkaroo
