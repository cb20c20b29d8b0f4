#pragma once

#include "engine/assets/ResourceId.h"

namespace plinkaroo {

/// The scenery of a level's stage.
struct GameAssets {
    GameAssets() = default;
    explicit GameAssets(int level);

    void allocate() const;
    /// Drops the textures and their loaded data.
    void release() const;

    ResourceId bg = NO_RESOURCE;
    ResourceId ground = NO_RESOURCE;
};

} // namespace plinkaroo
