#pragma once

#include "bake/support/Baked.h"

#include <filesystem>
#include <functional>

namespace plinkaroo {

/// Results on disk, each under the hash of all that went into it. Any number of threads and processes may
/// share the folder, and it may be deleted at any time.
class Cache {
public:
    explicit Cache(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    /// What `bake` gave for the same ingredients before, or else what it gives now.
    Baked fetch(std::string_view ingredients, const std::function<Baked()>& bake) const;

private:
    std::filesystem::path mFolder;
};

} // namespace plinkaroo
