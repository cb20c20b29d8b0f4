#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace plinkaroo {

/// The mean of the latest samples, or `fallback` before the first.
class RunningMean {
public:
    RunningMean(size_t window, double fallback) : mSamples(window), mFallback(fallback) {}

    void add(double sample) { mSamples[mNumAdded++ % mSamples.size()] = sample; }

    double value() const
    {
        const auto count = static_cast<double>(std::min(mNumAdded, mSamples.size()));
        return count > 0 ? std::accumulate(mSamples.begin(), mSamples.end(), 0.0) / count : mFallback;
    }

private:
    std::vector<double> mSamples;
    size_t mNumAdded = 0;
    double mFallback;
};

} // namespace plinkaroo
