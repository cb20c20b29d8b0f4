#pragma once

#include "bake/data/Catalogue.h"
#include "bake/support/Baked.h"

namespace plinkaroo {

/// One asset in one language, and what became of it.
struct Job {
    const Asset* asset = nullptr;
    std::string language; ///< empty unless the asset is localised

    /// The standard definition, then the high one if there is one. Empty when the job failed.
    std::vector<Baked> results;
};

} // namespace plinkaroo
