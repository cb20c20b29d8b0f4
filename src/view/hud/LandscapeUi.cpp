#include "view/hud/LandscapeUi.h"

#include "engine/Runtime.h"
#include "game/Game.h"
#include "game/layout/LayoutManager.h"
#include "game/layout/LayoutTools.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr Box LEVEL_BOX{112, 12, 260, 86};
constexpr Box BAR_BOX{50, 165, 326, 225};
constexpr Box SCORE_BOX{37, 210, 337, 300};
constexpr Box ICON_BOX{117, 306, 259, 448};
constexpr Box GOAL_BOX{37, 425, 337, 521};

/// Every level number has the size that suits this one.
constexpr std::string_view SAMPLE_LEVEL = "555";

/// Shares of the HUD area's height: above the panel, and for it.
const std::vector BAND_HEIGHTS{0.1, 0.45};
/// Between the panel and the game area, as a share of the window's width.
constexpr double MAX_GAP = 0.05;

} // namespace

void LandscapeUi::init()
{
    mBoxSize = mGroup.addSprite(res::SPRITES, SpriteSheet::FRAME_UI_BOX).size();
    Ui::init();
    mProgressBar->fitInto(BAR_BOX);
    mIcon->fitInto(ICON_BOX);
    mTextScore->setBounds(SCORE_BOX);
    mTextGoals->setBounds(GOAL_BOX);

    mTextLevel = &add<TextField>(mGroup, res::LEVEL_FONT, Align::Center, false);
    // Its lines are centred across the box, from the box's top.
    mTextLevel->setBounds(LEVEL_BOX).setText(SAMPLE_LEVEL).fit();
}

void LandscapeUi::arrange()
{
    mTextLevel->setText(std::to_string(game->levelId));

    const Box box = panelBox();
    mGroup.position = box.min();
    mGroup.scale = box.size() / mBoxSize;
}

Box LandscapeUi::panelBox() const
{
    const Box cell = LayoutTools::splitVertical(live<LayoutManager>().get_hudArea1(), BAND_HEIGHTS).back();
    Box box = LayoutTools::scaleFit(cell, mBoxSize);
    LayoutTools::align(box, cell, 1, -1);
    const double gap = std::min((cell.width() - box.width()) / 2, MAX_GAP * windowSize().x);
    return box.moved({-gap, 0});
}

} // namespace plinkaroo
