#include "view/hud/PortraitUi.h"

#include "engine/Runtime.h"
#include "game/layout/LayoutManager.h"
#include "game/layout/LayoutTools.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

enum Column { BAR, SCORE, ICON, GOAL };

/// All are shares of the HUD area's width.
const std::vector COLUMN_WIDTHS{0.39, 0.25, 0.09, 0.26};
constexpr double BAR_PADDING = 0.02;
constexpr double SCORE_INDENT = 0.01;

/// In pixels, so that no seam shows between a bar and its ornament.
constexpr double OVERLAP = 1;
/// The share of the ornament's height down to which its lace hides what lies behind it, but for
/// slivers between its drops of icing: the drops' lowest point, as the picture "icingEdge" draws them.
constexpr double LACE_DEPTH = 28.75 / 36;

Box centeredIn(const Box& cell, Vec2 size, Vec2 padding = {})
{
    Box box = LayoutTools::scaleFit(cell, size, padding);
    LayoutTools::align(box, cell, 0, 0);
    return box;
}

} // namespace

PortraitUi::Strip::Strip(Group& parent)
    : group(&parent),
      bar(group.addSprite(res::SPRITES, SpriteSheet::FRAME_UI_BAR)),
      ornament(group.addSprite(res::SPRITES, SpriteSheet::FRAME_UI_ORNAMENT))
{}

void PortraitUi::Strip::span(double outerY, double innerY, double ornamentScale)
{
    const double inward = std::copysign(1.0, innerY - outerY);
    bar.fitInto({0, std::min(outerY, innerY), windowSize().x, std::max(outerY, innerY)});
    ornament.position.y = innerY - inward * OVERLAP;
    ornament.scale = {windowSize().x / ornament.size().x, inward * ornamentScale};
}

double PortraitUi::Strip::laceEdge() const
{
    return ornament.toWindow()(Vec2{0, ornament.size().y * LACE_DEPTH}).y;
}

Box PortraitUi::uncovered(Box gameArea) const
{
    gameArea.minY = std::max(gameArea.minY, mHeader.laceEdge());
    if (mFooter.group.visible)
        gameArea.maxY = std::min(gameArea.maxY, mFooter.laceEdge());
    return gameArea;
}

void PortraitUi::arrange()
{
    const auto& layout = live<LayoutManager>();
    const Box header = layout.get_hudArea1();
    const std::optional<Box> footer = layout.get_hudArea2();
    const double ornamentScale = header.width() / mHeader.ornament.size().x;

    mHeader.span(0, header.height(), ornamentScale);
    mFooter.group.visible = footer.has_value();
    if (footer)
        mFooter.span(footer->maxY, footer->minY, ornamentScale);
    arrangeColumns(header);
}

void PortraitUi::arrangeColumns(Box area)
{
    area.minY = 0;
    std::vector<Box> columns = LayoutTools::splitHorizontal(area, COLUMN_WIDTHS);
    columns[SCORE].minX += SCORE_INDENT * area.width();

    mProgressBar->fitInto(centeredIn(columns[BAR], mProgressBar->size(), {BAR_PADDING * area.width(), 0}));
    mTextScore->setBounds(columns[SCORE]);
    mIcon->fitInto(centeredIn(columns[ICON], mIcon->size()));
    mTextGoals->setBounds(columns[GOAL]);
}

} // namespace plinkaroo
