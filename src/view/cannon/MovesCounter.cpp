/*
 * Shows the moves left as a number on a cloud. draw() takes in the count and passes a change to
 * setCount(), which asks for a new fit when the number of digits changes; tick() advances the
 * swell, the pulse and the final fade, and draw() turns the first two into scales.
 */
#include "view/cannon/MovesCounter.h"

#include "game/Game.h"
#include "generated/Resources.h"
#include "view/Scales.h"
#include "view/SpriteSheet.h"
#include "view/TextField.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr double CLOUD_WIDTH = 3.5;
// Shrinks by 3 percent a tick and is held at 1, which it reaches after six ticks.
constexpr double ALARM_SWELL = 1.2;
constexpr double SWELL_DECAY = 0.97;
constexpr double CLOUD_FADE = 0.95;

/// The count grows by a step in each tick, and then shrinks back as fast.
constexpr double PULSE_STEP = 0.01;
// The count is largest at tick 30, at 1 + 0.01 * 30 = 1.3 times its size, and is back at 1 when
// the period wraps.
constexpr int PULSE_PERIOD = 60;

/// The largest font size, as a share of the cloud's width.
constexpr double FONT_SHARE = 0.6;
constexpr double FONT_SHARE_FOR_HUNDREDS = 0.45;

} // namespace

MovesCounter::MovesCounter()
    : mCloudSprite(makeCenteredSprite(nullptr, res::SPRITES, SpriteSheet::FRAME_CLOUD_MOVES)),
      mMovesText(nullptr, res::HUD_FONT)
{}

bool MovesCounter::isLow() const
{
    return mNumMoves <= Game::FEW_MOVES;
}

void MovesCounter::tick()
{
    if (isLow()) {
        mCloudExtraScale = std::max(mCloudExtraScale * SWELL_DECAY, 1.0);
        mPulseTicks = (mPulseTicks + 1) % PULSE_PERIOD;
    }
    if (isSpent())
        mCloudSprite->alpha *= CLOUD_FADE;
}

void MovesCounter::draw(int numMoves, Vec2 center, const World& world)
{
    const double scale = scaleForWidth(*mCloudSprite, CLOUD_WIDTH, world);
    mCloudSprite->position = center;
    if (numMoves != mNumMoves)
        setCount(numMoves);
    if (mAlignMoves) {
        // The fit measures the cloud, so the cloud first gets its plain scale. Otherwise a swell
        // in progress would make the digits too large.
        mCloudSprite->setScale(scale);
        fitCount();
    }

    mCloudSprite->setScale(scale * mCloudExtraScale);
    mMovesText.setScale(isLow() ? 1 + PULSE_STEP * std::min(mPulseTicks, PULSE_PERIOD - mPulseTicks) : 1);
}

void MovesCounter::setCount(int numMoves)
{
    const std::string digits = std::to_string(numMoves);
    // Must come before the text is replaced. 10 to 9 asks for a new fit, 25 to 24 does not; `|=`
    // keeps a request that is still waiting.
    mAlignMoves |= digits.size() != mMovesText.text().size();
    mNumMoves = numMoves;
    mMovesText.setText(digits);
    mMovesText.visible = !isSpent();

    if (numMoves == Game::FEW_MOVES) {
        mCloudSprite->setFrame(SpriteSheet::FRAME_CLOUD_MOVES_LOW);
        mCloudExtraScale = ALARM_SWELL;
    }
}

void MovesCounter::fitCount()
{
    mAlignMoves = false;
    const Box bounds = mCloudSprite->bounds();
    // On a cloud 200 wide, 99 may take font size 120, but 100 only 90.
    const double fontShare = mNumMoves < 100 ? FONT_SHARE : FONT_SHARE_FOR_HUNDREDS;

    mMovesText.setBox(bounds.size());
    mMovesText.fit(TextField::MIN_FONT_SIZE, static_cast<int>(bounds.width() * fontShare));
    mMovesText.align9(bounds, Align::Center, Align::Center, false);
    // Comes after the alignment, so that the pulse swells the count about its middle.
    mMovesText.centerPivot();
}

} // namespace plinkaroo
