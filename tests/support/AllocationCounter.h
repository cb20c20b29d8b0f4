#pragma once

#include <cstdint>

namespace plinkaroo {

/// How often this thread has allocated so far.
std::int64_t allocationsSoFar();

template <typename Action>
std::int64_t countAllocations(Action&& action)
{
    const std::int64_t before = allocationsSoFar();
    action();
    return allocationsSoFar() - before;
}

} // namespace plinkaroo
