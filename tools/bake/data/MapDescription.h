#pragma once

#include "bake/data/Texts.h"
#include "engine/core/Bytes.h"

namespace plinkaroo {

/// The descriptors of the decoration atlases, by look and layout.
using Decorations = std::map<std::pair<int, int>, ByteView>;

/// The map description as the game reads it: the source with its lists flattened, the places of the
/// decorations, and the stage names. Throws an Error that names the source.
std::string bakeMapDescription(const std::filesystem::path& source, const Decorations& decorations,
                               const Texts& texts);

} // namespace plinkaroo
