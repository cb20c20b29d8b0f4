/*
 * Turns the score into one of a row of fill pictures, and sets three stars along the track at the
 * same milestones that the fill is measured by. All sprites hang in one group, which fitInto()
 * moves and stretches as a whole. The constructor reads the game's state, so a bar built in
 * mid-level shows the stars already earned; later ones need earnStar(), as updateProgress()
 * changes only the fill.
 */
#include "view/hud/ProgressBar.h"

#include "engine/core/Strings.h"
#include "game/Game.h"
#include "generated/Resources.h"
#include "view/SpriteSheet.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr double EMPTY_STAR_SCALE = 0.6;
constexpr double FILLED_STAR_SCALE = 0.8;
/// The last star sits a little short of the track's end.
constexpr double LAST_STAR_PLACE = 0.98;

const std::string& fillFrame(int index)
{
    static const auto names = [] {
        std::array<std::string, ProgressBar::NUM_FRAMES> all;
        for (int i = 0; i < ProgressBar::NUM_FRAMES; ++i)
            all[i] = "progress_bar/" + padWithZeros(i, 4);
        return all;
    }();
    return names.at(index);
}

} // namespace

ProgressBar::ProgressBar(Group& parent, const Game& game)
    : mGame(game),
      mProgress(&parent, "progress"),
      mTrack(mProgress.addSprite(res::SPRITES, SpriteSheet::FRAME_PROGRESS)),
      mFill(mProgress.addSprite(res::PROGRESS_BAR))
{
    for (int i = 0; i < std::ssize(mStars); ++i) {
        const bool isEarned = i < game.numStarsEarned;
        // Entry 0 of the milestones is the bar's beginning, so star i belongs to entry i + 1.
        const Vec2 place{std::min(milestones()[i + 1], LAST_STAR_PLACE), 0.5};
        mStars[i] = &mProgress.addSprite(
            res::SPRITES, isEarned ? SpriteSheet::FRAME_UI_STAR_FILLED : SpriteSheet::FRAME_UI_STAR_EMPTY,
            glm::floor(size() * place));
        mStars[i]->center();
        mStars[i]->setScale(isEarned ? FILLED_STAR_SCALE : EMPTY_STAR_SCALE);
    }
    updateProgress();
}

void ProgressBar::fitInto(const Box& box)
{
    mProgress.position = box.min();
    mProgress.scale = box.size() / size();
}

void ProgressBar::earnStar(int index)
{
    Sprite& star = *mStars.at(index);
    star.setFrame(SpriteSheet::FRAME_UI_STAR_FILLED);
    star.tweenScale({.to = FILLED_STAR_SCALE, .seconds = 1, .ease = Ease::elasticOut(0.25)});
}

void ProgressBar::updateProgress()
{
    mFill.setFrame(fillFrame(frameIndex()));
}

std::array<double, 4> ProgressBar::milestones() const
{
    return {0, mGame.config.hud.stars.first, mGame.config.hud.stars.second, 1};
}

// Each stretch between two stars is filled evenly by its own range of points. With star scores of
// 100 and 200 at milestones 0.5 and 0.75, a score of 150 with one star is halfway: the fill is
// 0.625, and 62.5 rounds to frame 63.
int ProgressBar::frameIndex() const
{
    constexpr int FULL = NUM_FRAMES - 1;
    const int stars = mGame.numStarsEarned;
    if (stars >= std::ssize(mStars))
        return FULL;

    const int from = stars > 0 ? mGame.scoreStars[stars - 1] : 0;
    // The divisor is at least 1, so two equal star scores don't divide by zero. A score outside
    // the stretch gives a value below 0 or above 1, and the last clamp keeps the frame in range.
    const double wayToNextStar =
        static_cast<double>(mGame.score - from) / std::max(mGame.scoreStars[stars] - from, 1);
    const double fill = std::lerp(milestones()[stars], milestones()[stars + 1], wayToNextStar);
    return static_cast<int>(std::clamp<long>(std::lround(fill * NUM_FRAMES), 0, FULL));
}

} // namespace plinkaroo
