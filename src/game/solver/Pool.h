#pragma once

#include <deque>

namespace plinkaroo {

/// Lends out scratch lists, which keep their capacity from one round to the next.
template <typename List>
class Pool {
public:
    explicit Pool(size_t initialCapacity) : mInitialCapacity(initialCapacity) {}

    /// An empty list, which is the caller's until reuse().
    List& next()
    {
        if (mUsageCount == mPool.size())
            mPool.emplace_back().reserve(mInitialCapacity);
        return mPool[mUsageCount++];
    }

    /// Takes every list back.
    void reuse()
    {
        for (; mUsageCount > 0; --mUsageCount)
            mPool[mUsageCount - 1].clear();
    }

private:
    std::deque<List> mPool;
    size_t mUsageCount = 0;
    size_t mInitialCapacity;
};

} // namespace plinkaroo
