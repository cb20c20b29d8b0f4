/*
 * Divides the window into a game area and one or two areas for the interface. The width left
 * beside a game of full height decides between portrait, with the areas above and below, and
 * landscape, with them at the sides. The second area exists only where enough space remains for
 * it.
 */
#include "game/layout/LayoutManager.h"

namespace plinkaroo {
namespace {

Box rows(const Box& box, double top, double bottom)
{
    return {box.minX, top, box.maxX, bottom};
}

Box columns(const Box& box, double left, double right)
{
    return {left, box.minY, right, box.maxY};
}

} // namespace

void LayoutManager::compute(const Box& window, double aspect, bool forcePortrait)
{
    const double gameWidth = aspect * window.height();
    // A window of 1600 by 900 with an aspect of 0.5 has a game width of 450 and a spare share of
    // about 0.72.
    const double spare = (window.width() - gameWidth) / window.width();

    // Some branches below never set it, so a value from an earlier window would survive.
    mUi2.reset();
    isPortrait = forcePortrait || spare < MIN_HUD_RATIO_LANDSCAPE;
    if (isPortrait)
        computePortrait(window, aspect);
    else
        computeLandscape(window, gameWidth, spare);
}

void LayoutManager::computePortrait(const Box& window, double aspect)
{
    const double gameHeight = window.width() / aspect;
    const bool hasRoom = (window.height() - gameHeight) / window.height() >= MAX_UI_RATIO_PORTRAIT;
    const double top =
        window.minY + window.height() * (hasRoom ? MAX_UI_RATIO_PORTRAIT : MIN_UI_RATIO_PORTRAIT);
    mUi1 = rows(window, window.minY, top);
    mGameArea = rows(window, top, window.maxY);

    if (hasRoom) {
        // Cannot be negative, because the room checked above covers the header. A footer that is
        // too thin stays part of the game area.
        const Box footer = rows(window, top + gameHeight, window.maxY);
        if (footer.height() / window.height() >= MIN_HUD_FOOTER_RATIO_PORTRAIT) {
            mGameArea.maxY = footer.minY;
            mUi2 = footer;
        }
    } else {
        // Here height is the limit, so the spare width is split evenly between the sides.
        const double margin = (window.width() - mGameArea.height() * aspect) / 2;
        if (margin / window.width() >= MIN_PILLAR_RATIO) {
            mGameArea = mGameArea.inflated(-margin, 0);
            mUi1 = mUi1.inflated(-margin, 0);
        }
    }
}

void LayoutManager::computeLandscape(const Box& window, double gameWidth, double spare)
{
    const double spareWidth = window.width() - gameWidth;
    double leftPillar = spareWidth / 2;
    // A narrow spare goes entirely to the left, and the game touches the right edge.
    if (spare < MIN_HUD_RATIO_SINGLE_PILLAR)
        leftPillar = spareWidth;
    else if (spare < MIN_HUD_RATIO_DUAL_PILLARS_ASSYMETRIC)
        leftPillar = MIN_HUD_RATIO_LANDSCAPE * window.width();

    mUi1 = columns(window, window.minX, window.minX + leftPillar);
    mGameArea = columns(window, mUi1.maxX, mUi1.maxX + gameWidth);
    if (spare >= MIN_HUD_RATIO_SINGLE_PILLAR)
        mUi2 = columns(window, mGameArea.maxX, window.maxX);
}

} // namespace plinkaroo
