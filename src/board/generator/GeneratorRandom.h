#pragma once

#include "engine/core/Random.h"

#include <cstdint>

namespace plinkaroo {

/// The draws of the generator's steps. How many values of the source a draw takes depends on its
/// arguments alone, never on what comes up, so that a seed always gives the same grid.
class GeneratorRandom {
public:
    GeneratorRandom() = default;
    explicit GeneratorRandom(std::uint32_t seed) : mRng(seed) {}

    /// Both ends included: a real from just above lo - 0.5 to just below hi + 0.5, rounded half up. Takes
    /// one value, also when the range holds a single number.
    int randomRange(int lo, int hi) { return mRng.rounded(lo, hi); }
    /// From 0 up to 1, which is excluded. Takes one value.
    double randomFloat() { return mRng.real(); }
    /// Whether a chance of `probability` comes up. Takes one value, or none when the outcome is certain.
    bool test(double probability);
    /// Takes one value for each entry.
    template <typename List>
    void shuffle(List& list)
    {
        mRng.shuffle(list);
    }

private:
    Random mRng;
};

} // namespace plinkaroo
