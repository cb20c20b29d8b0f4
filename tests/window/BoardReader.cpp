/*
 * Turns pixels into a board and a board into a click. The constructor samples a known game to
 * learn one swatch per colour; read() then compares the cells of a new picture with these swatches
 * at a range of scrolls and keeps the scroll that explains the most bubbles. aim() rebuilds a
 * board from that reading, has the bot's planner choose a direction and converts it to window
 * coordinates. The zoom and the cannon's place are fixed at construction, so later pictures must
 * come from a window with the same layout.
 */
#include "window/BoardReader.h"

#include "board/C.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "window/Gallery.h"
#include "workshop/bot/Planner.h"

#include <numeric>

namespace plinkaroo {
namespace {

/// A swatch is a square of samples, this many to each side of its centre and this many world units apart.
constexpr int SWATCH_REACH = 2;
// With a reach of 2 this gives 5 by 5 samples, up to 0.6 world units from the centre along each
// axis.
constexpr double SWATCH_STEP = 0.3;
constexpr double SAME_BUBBLE = 30;

/// The grid repeats after two rows, so a longer scroll reads like a shorter one.
constexpr int NUM_SCROLLS = 48;
// The scrolls that are tried run from 0 to 47/48 of two rows; a full two rows would look like 0
// again.
constexpr double SCROLL_STEP = 2 * C::BUBBLE_OFFSET_Y / NUM_SCROLLS;

/// In world units: off the cannon, and inside the field at any angle.
constexpr double CLICK_DISTANCE = 10;
/// In degrees.
constexpr double STRAIGHT_UP = -90;
// To either side of straight up, so a blind shot goes between -115 and -65 degrees.
constexpr double BLIND_SPREAD = 25;

} // namespace

BoardReader::BoardReader(const Game& game, const Image& picture)
    : mZoom(game.world->zoom),
      mCannonInWindow(game.world->focalPoint),
      mCannon(game.world->cannonRay.p),
      mViewTop(game.world->viewTop())
{
    // Cells are looked up at scroll 0, so the picture must show the game with its camera still at
    // the ceiling. When a colour occurs more than once, the last bubble visited supplies its
    // swatch.
    BubbleList visible;
    game.world->getVisibleBubbles(visible);
    for (const Bo* bubble : visible) {
        if (BubbleCode::isStandard(bubble->code))
            mSwatches[bubble->code] = swatchAt(picture, centerInWindow(bubble->cell, 0));
    }
}

Vec2 BoardReader::centerInWindow(Point cell, double scroll) const
{
    // The cannon keeps its place in the window while the camera moves, so a scroll of 3 world
    // units draws each cell 3 * mZoom pixels higher.
    return mCannonInWindow + (C::cellCenter(cell) - mCannon - Vec2{0, scroll}) * mZoom;
}

BoardReader::Swatch BoardReader::swatchAt(const Image& view, Vec2 center) const
{
    Swatch swatch;
    for (int y = -SWATCH_REACH; y <= SWATCH_REACH; ++y) {
        for (int x = -SWATCH_REACH; x <= SWATCH_REACH; ++x) {
            const Point pixel = center + Vec2(x, y) * SWATCH_STEP * mZoom;
            // Cells near the border may have samples outside the picture; these take the nearest
            // edge pixel instead.
            swatch.push_back(view.at(glm::clamp(pixel, Point(0), view.size - 1)));
        }
    }
    return swatch;
}

std::optional<int> BoardReader::colorOf(const Swatch& swatch, double tolerance) const
{
    std::optional<int> nearest;
    for (const auto& [color, known] : mSwatches) {
        // The mean of the colour distances, sample by sample. It needs swatches of equal length,
        // which swatchAt() provides.
        const double distance =
            std::inner_product(swatch.begin(), swatch.end(), known.begin(), 0.0, std::plus(), colorDistance) /
            static_cast<double>(swatch.size());
        if (distance < tolerance) {
            // The tolerance shrinks to the best match so far, so a later colour has to be strictly
            // closer to win.
            tolerance = distance;
            nearest = color;
        }
    }
    return nearest;
}

std::vector<BoardReader::Bubble> BoardReader::findBubbles(const Image& view, double scroll) const
{
    std::vector<Bubble> bubbles;
    // Rows end where a cell's centre would come within one bubble diameter of the cannon's height,
    // so the cannon's own bubble is not taken for part of the board.
    for (int row = 0; C::cellCenter({0, row}).y < mCannon.y - C::BUBBLE_DIAMETER; ++row) {
        for (int column = 0; column < C::rowLength(row); ++column) {
            if (const auto color =
                    colorOf(swatchAt(view, centerInWindow({column, row}, scroll)), SAME_BUBBLE))
                bubbles.push_back({column, row, *color});
        }
    }
    return bubbles;
}

BoardReader::Reading BoardReader::read(const Image& view) const
{
    // Without a limit on the distance the nearest colour is taken, however poor the match. value()
    // throws if no colour has been learnt.
    Reading best{.cannonColor = colorOf(swatchAt(view, mCannonInWindow), INFINITE).value()};
    for (int i = 0; i < NUM_SCROLLS; ++i) {
        std::vector<Bubble> bubbles = findBubbles(view, i * SCROLL_STEP);
        // Strictly more, so of several scrolls that find equally many bubbles the smallest stays.
        // With none found, the scroll stays 0.
        if (bubbles.size() > best.bubbles.size()) {
            best.scroll = i * SCROLL_STEP;
            best.bubbles = std::move(bubbles);
        }
    }
    return best;
}

Vec2 BoardReader::aim(const Reading& reading) const
{
    return mCannonInWindow + chooseDirection(reading) * CLICK_DISTANCE * mZoom;
}

Vec2 BoardReader::chooseDirection(const Reading& reading) const
{
    if (reading.bubbles.empty())
        return directionAt(STRAIGHT_UP + unseeded().real(-BLIND_SPREAD, BLIND_SPREAD));

    // Rows are counted from the ceiling, so the cannon moves down by the scroll instead of the
    // bubbles moving up. A reading holds no next colour, hence INVALID.
    Sight sight{.board = Board(mViewTop, true),
                .cannon = mCannon + Vec2{0, reading.scroll},
                .color = reading.cannonColor,
                .nextColor = BubbleCode::INVALID,
                .objective = LevelObjective::ClearBubbles};
    for (const auto& [column, row, color] : reading.bubbles)
        sight.board.add({column, row}, color);
    return planShot(sight, CAREFUL, unseeded()).direction;
}

} // namespace plinkaroo
