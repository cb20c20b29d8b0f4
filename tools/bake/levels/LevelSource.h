#pragma once

#include "board/generator/LayoutDefinition.h"

#include <optional>

namespace plinkaroo {

/// One level as assets/levels/ describes it. The README there has the format.
struct LevelSource {
    /// With `layout.manual`, the other flags say how the generated rows get their colours, once.
    LevelMeta meta{.layout = {.manual = true}};
    /// The upper rows. Its colours, flags and objective are taken from `meta`.
    std::optional<LayoutDefinition> generated;
    /// The lower rows.
    std::string drawing;
    /// With this seed the careful bot wins all three stars.
    int winningSeed = 0;

    LevelData build() const;
    /// The row of `level`, which this builds, where the drawing begins, under the generated rows.
    int firstDrawnRow(const LevelData& level) const;
};

} // namespace plinkaroo
