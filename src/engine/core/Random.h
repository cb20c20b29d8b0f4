#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

namespace plinkaroo {

/// A Mersenne Twister whose draws are the same with every standard library. Each draw below takes
/// exactly one value from it.
class Random {
public:
    Random() = default;
    explicit Random(std::uint32_t seed) : mTwister(seed) {}

    /// From 0 up to 1, which is excluded.
    double real() { return static_cast<double>(mTwister()) / 0x1p32; }
    double real(double from, double to) { return from + (to - from) * real(); }

    /// Both ends included, all equally likely.
    int integer(int lo, int hi) { return lo + static_cast<int>(real() * (hi - lo + 1)); }

    /// Both ends included: a real from just above lo - 0.5 to just below hi + 0.5, rounded half up.
    int rounded(int lo, int hi)
    {
        const double value = (lo - 0.4999) + (hi - lo + 0.9998) * real();
        return static_cast<int>(std::floor(value + 0.5));
    }

    /// Takes one value for each entry.
    template <typename List>
    void shuffle(List& list)
    {
        for (int last = static_cast<int>(std::size(list)) - 1; last >= 0; --last)
            std::swap(list[last], list[integer(0, last)]);
    }

private:
    std::mt19937 mTwister;
};

/// The source of everything that need not repeat. The runtime seeds it from the platform, so a test
/// can make it repeat all the same. Each thread has its own.
inline Random& unseeded()
{
    thread_local Random source;
    return source;
}

} // namespace plinkaroo
