/*
 * Keeps delayed calls sorted by due tick, so that runDueCalls() need only look at the front, and
 * measures the frame rate in real time.
 */
#include "engine/entity/TimeBase.h"

#include "engine/core/Ease.h"
#include "engine/entity/Entity.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {

void TimeBase::schedule(const Entity& owner, double seconds, Callback callback)
{
    const auto ticks = static_cast<std::int64_t>(std::ceil((seconds - Interval::SLACK) * TICK_RATE));
    // At least one tick ahead: a callback that runs at tick 100 and asks for 0 seconds gets tick
    // 101, so runDueCalls() does not loop on it.
    const std::int64_t dueTick = mTicks + std::max<std::int64_t>(ticks, 1);
    mCalls.insert(std::ranges::upper_bound(mCalls, dueTick, {}, &DelayedCall::dueTick),
                  {dueTick, &owner, std::move(callback)});
}

void TimeBase::cancel(const Entity& owner)
{
    std::erase_if(mCalls, [&](const DelayedCall& call) { return call.owner == &owner; });
}

void TimeBase::runDueCalls()
{
    while (!mCalls.empty() && mCalls.front().dueTick <= mTicks) {
        // Moved out and erased first, because the callback may schedule or cancel calls and so
        // shift the entries.
        const Callback callback = std::move(mCalls.front().callback);
        mCalls.erase(mCalls.begin());
        callback();
    }
}

void TimeBase::countFrame(double now)
{
    // For example, 61 frames in 1.02 seconds are 59.8 per second, which rounds to 60.
    ++mFramesThisSecond;
    const double span = now - mSecondStart;
    if (span < 1)
        return;

    // A much longer span holds a pause, and says nothing about the frame rate.
    if (span < 2)
        mFps = static_cast<int>(std::lround(mFramesThisSecond / span));
    mFramesThisSecond = 0;
    mSecondStart = now;
}

} // namespace plinkaroo
