#include "view/hud/Hud.h"

#include "engine/Runtime.h"
#include "engine/core/Bag.h"
#include "engine/platform/Platform.h"
#include "game/Game.h"
#include "game/layout/LayoutManager.h"
#include "game/world/World.h"
#include "view/hud/LandscapeUi.h"
#include "view/hud/PortraitUi.h"
#include "view/hud/SparkleBurstAnimation.h"

namespace plinkaroo {
namespace {

constexpr double CM_PER_INCH = 2.54;
/// What a desktop screen reports says little about how large it looks.
constexpr double DESKTOP_DPI_PORTRAIT = 120;
constexpr double DESKTOP_DPI_LANDSCAPE = 144;

/// The rest are in sides of the square. A space that is ROOMY holds it; one that is NARROW, half of it.
constexpr double MARGIN = 0.25;
constexpr double ROOMY = 1.5;
constexpr double NARROW = 0.75;
/// From the game area to the square's centre.
constexpr double LANDSCAPE_INSET = 1 / 1.5;

double centerXInPortrait(const Box& gameArea, double windowWidth, double side)
{
    const double space = windowWidth - gameArea.maxX;
    if (space > ROOMY * side)
        return gameArea.minX - space / 2;
    if (space > NARROW * side)
        return gameArea.minX;
    return space + MARGIN * side + side / 2;
}

double centerYAbove(double edge, double side)
{
    return edge - MARGIN * side - side / 2;
}

double centerYWithFooter(const Box& footer, double side)
{
    if (footer.height() > ROOMY * side)
        return centerYAbove(footer.maxY, side);
    if (footer.height() > NARROW * side)
        return footer.minY;
    return centerYAbove(footer.minY, side);
}

} // namespace

void Hud::init()
{
    game->subscribe(*this);
    resize();
}

bool Hud::pickPause() const
{
    return mPauseBounds.contains(world->mousePixel);
}

Box Hud::uncoveredGameArea() const
{
    return mUi->uncovered(live<LayoutManager>().get_gameArea());
}

const Sprite& Hud::getTargetIcon() const
{
    return mUi->getTargetIcon();
}

void Hud::onMessage(Message& message)
{
    switch (message.type) {
    case Game::MSG_ON_STAR_EARNED:
        celebrateStar(message.payload<Bag>().get<int>(Game::KEY_NUM_STARS_EARNED) - 1);
        break;
    case Game::MSG_ON_GIVE_POINTS: mUi->updateScore(); break;
    case Game::MSG_ON_CLEAR_BUBBLE:
    case Game::MSG_ON_COLLECT_TARGET: mUi->updateGoal(); break;
    case Game::MSG_ON_OBJECTIVE_FULFILLED: add<SparkleBurstAnimation>(getTargetIcon()); break;
    case World::MSG_ON_RESIZE: resize(); break;
    default: break;
    }
}

void Hud::celebrateStar(int index)
{
    ProgressBar& bar = mUi->progressBar();
    bar.earnStar(index);
    add<SparkleBurstAnimation>(bar.getStar(index));
}

template <typename Layout>
void Hud::useLayout()
{
    if (mUi && mUi->type() == Layout::ENTITY_TYPE)
        return;
    if (mUi)
        mUi->free();
    mUi = &add<Layout>();
}

void Hud::resize()
{
    const auto& screen = live<LayoutManager>();
    alignPauseButton(screen, windowSize(), platform().device());
    if (screen.isPortrait)
        useLayout<PortraitUi>();
    else
        useLayout<LandscapeUi>();
    mUi->resize();
}

// The square in which a press pauses the game: a centimetre across, near the bottom left of the game
// area, and as far out of that as the layout allows.
void Hud::alignPauseButton(const LayoutManager& layout, Vec2 window, const DeviceInfo& device)
{
    const double desktopDpi = layout.isPortrait ? DESKTOP_DPI_PORTRAIT : DESKTOP_DPI_LANDSCAPE;
    const double side = (device.isMobile ? device.dpi : desktopDpi) / CM_PER_INCH;

    Vec2 center{layout.get_hudArea1().maxX - LANDSCAPE_INSET * side, centerYAbove(window.y, side)};
    if (layout.isPortrait) {
        center.x = centerXInPortrait(layout.get_gameArea(), window.x, side);
        if (const std::optional<Box> footer = layout.get_hudArea2())
            center.y = centerYWithFooter(*footer, side);
    }
    mPauseBounds = Box::ofSize(center - side / 2, Vec2(side));
}

} // namespace plinkaroo
