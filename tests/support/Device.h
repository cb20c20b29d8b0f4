#pragma once

#include "engine/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"

#include <cmath>

namespace plinkaroo {

/// A headless platform with a runtime on it, and nothing in the tree yet.
struct Device {
    explicit Device(HeadlessPlatform::Options options = {}, ByteView pack = embeddedPack())
        : host(std::move(options)), loop(host, pack)
    {}

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            loop.frame();
    }

    void seconds(double time) { frames(static_cast<int>(std::lround(time * TimeBase::TICK_RATE))); }

    /// How many of the sounds started so far were this one.
    int timesPlayed(ResourceId id) const
    {
        int count = 0;
        for (const auto& sound : host.sounds)
            count += sound->file.data() == loop.assetRegistry.data(id).data();
        return count;
    }

    HeadlessPlatform host;
    Runtime loop;
};

} // namespace plinkaroo
