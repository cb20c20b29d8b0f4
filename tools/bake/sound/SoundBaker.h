#pragma once

#include "engine/core/Bytes.h"

#include <filesystem>
#include <string>

namespace plinkaroo {

struct SoundRequest {
    /// A `.score`, or a `.sound` file of recipes.
    std::filesystem::path source;
    /// The last part of the asset's path, which picks the recipe.
    std::string name;
    std::string language;
    /// What a voice line says, in that language.
    std::string spokenText;
};

/// Renders one sound as 44.1 kHz Ogg Vorbis. The same request always gives the same bytes, on any thread and
/// in any order. A bad source throws an Error that names its file and line.
Bytes bakeSound(const SoundRequest& request);

} // namespace plinkaroo
