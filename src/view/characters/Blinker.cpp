/*
 * Alternates between open and closed eyes, drawing a new duration at each change. A call makes one
 * change at most, and time beyond the duration is dropped.
 */
#include "view/characters/Blinker.h"

#include "engine/core/Random.h"

namespace plinkaroo {
namespace {

constexpr double DOUBLE_BLINK_CHANCE = 0.5;
constexpr double WAIT_WITHIN_PAIR = 0.3;
constexpr double MIN_WAIT = 3.5;
constexpr double MAX_WAIT = 6.5;

} // namespace

bool Blinker::advance(double dt)
{
    mPassedTime += dt;
    if (mPassedTime <= mDuration)
        return false;

    // Decided only as the eyes open, so it holds for the coming wait and the blink after it. A
    // second blink always clears it, so there is never a third in a row.
    if (mClosed)
        mDoubleBlink = !mDoubleBlink && unseeded().real() < DOUBLE_BLINK_CHANCE;
    mClosed = !mClosed;
    mPassedTime = 0;
    mDuration = mClosed ? timeClosed() : timeOpen();
    return true;
}

double Blinker::timeClosed() const
{
    return mDoubleBlink ? mShortestBlink : unseeded().real(mShortestBlink, 2 * mShortestBlink);
}

double Blinker::timeOpen() const
{
    return mDoubleBlink ? WAIT_WITHIN_PAIR : unseeded().real(MIN_WAIT, MAX_WAIT);
}

} // namespace plinkaroo
