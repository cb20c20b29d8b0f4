#pragma once

#include "engine/core/Error.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace plinkaroo {

using Clock = std::chrono::steady_clock;

/// Asks again and again, in real time. Only a fault should use up its patience, however busy the machine.
inline void waitUntil(const std::function<bool()>& isDone, const std::string& what,
                      Clock::duration patience = std::chrono::minutes(2))
{
    constexpr std::chrono::milliseconds BETWEEN_LOOKS(15);
    const Clock::time_point deadline = Clock::now() + patience;
    while (!isDone()) {
        if (Clock::now() > deadline)
            throw Error("waited in vain for " + what);
        std::this_thread::sleep_for(BETWEEN_LOOKS);
    }
}

} // namespace plinkaroo
