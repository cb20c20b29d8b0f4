#pragma once

#include "bake/data/Texts.h"
#include "bake/drawing/Expander.h"
#include "bake/pipeline/Cache.h"
#include "bake/pipeline/Job.h"

namespace plinkaroo {

/// Knows what goes into each kind of asset, and who bakes it. Threads may share one.
class Oven {
public:
    Oven(std::filesystem::path sources, const Catalogue& catalogue, const Texts& texts, Cache cache,
         bool withHighDefinition);

    /// The job's results. The map description draws on `finished`. Throws an error that names the source.
    std::vector<Baked> bake(const Job& job, std::span<const Job> finished) const;

private:
    DrawingContext contextFor(const Job& job) const;
    std::vector<Baked> drawn(const Job& job) const;
    Baked sound(const Job& job) const;
    Baked levels(const Job& job) const;
    Baked maps(const Job& job, std::span<const Job> finished) const;

    std::filesystem::path sourceOf(const Job& job) const { return mSources / job.asset->source; }

    std::filesystem::path mSources;
    const Catalogue& mCatalogue;
    const Texts& mTexts;
    Cache mCache;
    bool mWithHighDefinition;
};

} // namespace plinkaroo
