/*
 * Lays the map's fixed elements over it in a group of their own, so that they come to the front
 * together. The order in fit() matters: the ornaments are scaled first, the band for icon, text
 * and button hangs from the height of the top corner, and the text is fitted last, into the box it
 * has just been given.
 */
#include "scene/screens/MapHud.h"

#include "app/SaveGame.h"
#include "engine/Runtime.h"
#include "game/layout/LayoutTools.h"
#include "generated/Resources.h"
#include "scene/widgets/ButtonNames.h"
#include "scene/widgets/ButtonView.h"
#include "view/TextField.h"

#include <algorithm>
#include <numeric>

namespace plinkaroo {
namespace {

/// Until the first fit.
constexpr Box FIRST_BUTTON_BOX = Box::ofSize(20, 20, 50, 50);

/// A share of the window's height, and the least number of pixels.
constexpr double ORNAMENT_HEIGHT = 0.06;
constexpr double MIN_ORNAMENT_HEIGHT = 30;
/// A window that is not this much wider than two corners gets ornaments that follow its width.
constexpr double ROOM_FOR_CORNERS = 1.2;
constexpr double NARROW_STRIP_WIDTH = 0.3;

/// The band that holds the icon, the text and the button, in shares of the window.
constexpr double BAND_MARGIN = 0.1;
constexpr double BAND_HEIGHT = 0.1;
constexpr double MIN_BAND_HEIGHT = 50;
/// Shares of the band's height, above and below.
constexpr double ICON_PADDING = 0.1;
constexpr double TEXT_PADDING = 0.15;

constexpr int LEFT = -1;
constexpr int RIGHT = 1;

/// The largest box of these proportions at one end of the band.
Box boxAtEndOf(const Box& band, int end, Vec2 proportions, double padding)
{
    // In a band 100 high, a padding of 0.1 leaves 80 for the box.
    Box box = LayoutTools::scaleFit(band, proportions, {0, padding * band.height()});
    LayoutTools::align(box, band, end, 0);
    return box;
}

} // namespace

MapHud::OrnamentRow::OrnamentRow(Group& group, std::string_view stripFrame, std::string_view cornerFrame)
    : strip(group.addSprite(res::MAP_ORNAMENTS, stripFrame)),
      left(group.addSprite(res::MAP_ORNAMENTS, cornerFrame)),
      right(group.addSprite(res::MAP_ORNAMENTS, cornerFrame))
{}

void MapHud::OrnamentRow::align(double scale, double edge)
{
    const Vec2 window = windowSize();
    const Vec2 corner = left.size() * scale;
    const double stripHeight = strip.size().y * scale;

    left.setScale(scale);
    // An edge of 0 puts the corner at y = 0; an edge of 1 puts its lower side on the window's
    // bottom.
    left.position = {0, edge * (window.y - corner.y)};
    // The negative scale mirrors the corner, which then reaches leftwards from its position; that
    // is why it stands at the window's full width.
    right.scale = {-scale, scale};
    right.position = {window.x, left.position.y};
    strip.stretchTo({window.x - 2 * corner.x, stripHeight});
    strip.position = {corner.x, edge * (window.y - stripHeight)};
}

MapHud::MapHud(Entity& screen, Group& content)
    : mHud(&content),
      mStarIcon(mHud.addSprite(res::MAP_ELEMENTS, "star")),
      mStarText(screen.add<TextField>(mHud, res::HUD_FONT, Align::Start, false)),
      mSettingsButton(screen.add<ButtonView>(mHud, FIRST_BUTTON_BOX, res::MAP_ELEMENTS, "settings_icon")),
      mTop(mHud, "map_ornament_1b", "map_ornament_1a"),
      mBottom(mHud, "map_ornament_2b", "map_ornament_2a")
{
    mSettingsButton.name = btn::SETTINGS;
}

void MapHud::fit()
{
    mHud.bringToFront();
    alignOrnament();
    alignHud();
    updateStats();
}

void MapHud::alignOrnament()
{
    const Vec2 window = windowSize();
    // A window 800 high gets a strip of 48 pixels; below a height of 500 the minimum of 30 takes
    // over.
    double scale = std::max(ORNAMENT_HEIGHT * window.y, MIN_ORNAMENT_HEIGHT) / mTop.strip.size().y;
    // Corners 150 wide need a window of at least 360; in a narrower one the strip's width sets the
    // scale.
    if (window.x < 2 * mTop.left.size().x * scale * ROOM_FOR_CORNERS)
        scale = NARROW_STRIP_WIDTH * window.x / mTop.strip.size().x;
    mTop.align(scale, 0);
    mBottom.align(scale, 1);
}

void MapHud::alignHud()
{
    const Vec2 window = windowSize();
    // The band starts halfway down the top corner, so the corner must already have its scale for
    // this window.
    const Box band =
        Box::ofSize(BAND_MARGIN * window.x, mTop.left.bounds().height() / 2, (1 - 2 * BAND_MARGIN) * window.x,
                    std::max(BAND_HEIGHT * window.y, MIN_BAND_HEIGHT));

    const Box icon = boxAtEndOf(band, LEFT, {1, 1}, ICON_PADDING);
    mStarIcon.fitInto(icon);
    // Both boxes start at the band's left end, so the text moves right by the icon's width.
    mStarText.setBounds(boxAtEndOf(band, LEFT, {2, 1}, TEXT_PADDING).moved({icon.width(), 0}));
    mSettingsButton.setBounds(boxAtEndOf(band, RIGHT, {1, 1}, 0));
}

void MapHud::updateStats()
{
    mStarText.setText(std::to_string(starPercentage()) + "%")
        .fit()
        .align9(Align::Start, Align::Center, false);
}

int MapHud::starPercentage()
{
    // Level 1 is at index 1, and index 0 is skipped. The level must be at least 1, as the first
    // entry is read below.
    const auto unlocked = std::span(SaveGame::stars).subspan(1, SaveGame::level);
    const double sum = std::accumulate(unlocked.begin(), unlocked.end(), 0);
    // The share is of the stars of all levels, not just the unlocked ones, and is cut down: 5 of
    // 300 would be 1.67 and gives 1.
    const int percentage = static_cast<int>(sum / (SaveGame::NUM_LEVELS * SaveGame::MAX_STARS) * 100);
    // A single star of 300 would be cut to 0, and shows as 1 instead.
    return unlocked.front() > 0 ? std::max(percentage, 1) : percentage;
}

} // namespace plinkaroo
