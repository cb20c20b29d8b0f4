#pragma once

#include "engine/assets/ResourceId.h"

#include <array>

namespace plinkaroo {

/// The art of one stage's map.
struct LevelMapAssets {
    /// An atlas or a font.
    struct Paged {
        ResourceId page;
        ResourceId descriptor;
    };
    using Ids = std::array<ResourceId, 9>;

    explicit LevelMapAssets(int stage);

    /// All the fields, in their order.
    Ids getIds() const;
    void allocateTextures() const;

    /// The background of the stage picture.
    ResourceId map;
    /// Fonts.
    Paged stageName;
    Paged waypointLevelNumbers;
    /// Atlases: the stage arrows and node plates, and the decorations.
    Paged mapElements;
    Paged candy;
};

} // namespace plinkaroo
