#pragma once

#include "engine/core/Callback.h"

#include <cstdint>
#include <vector>

namespace plinkaroo {

class Entity;

/// Game time: whole ticks of a fixed length, which stand still while it is paused.
class TimeBase {
public:
    static constexpr int TICK_RATE = 60;
    static constexpr double DT = 1.0 / TICK_RATE;

    /// Seconds of game time since the start.
    double elapsed() const { return static_cast<double>(mTicks) / TICK_RATE; }
    /// Frames drawn in the last second of real time.
    int fps() const { return mFps; }

    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    /// Pauses for good.
    void stop() { mStopped = true; }
    bool isRunning() const { return !mPaused && !mStopped; }

    /// Moves the clock on by one tick and runs nothing, so it is safe from inside a tick.
    void step() { ++mTicks; }

    /// See Entity::after().
    void schedule(const Entity& owner, double seconds, Callback callback);
    void cancel(const Entity& owner);

    /// For the main loop.
    void runDueCalls();
    void countFrame(double now);

private:
    struct DelayedCall {
        std::int64_t dueTick;
        const Entity* owner;
        Callback callback;
    };

    std::vector<DelayedCall> mCalls; ///< by due tick, equal ones in the order of scheduling
    std::int64_t mTicks = 0;
    bool mPaused = false;
    bool mStopped = false;
    int mFps = TICK_RATE;
    int mFramesThisSecond = 0;
    double mSecondStart = 0;
};

} // namespace plinkaroo
