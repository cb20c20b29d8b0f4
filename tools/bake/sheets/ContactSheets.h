#pragma once

#include "bake/support/Baked.h"

#include <filesystem>

// Sheets are drawn from the baked results, so they show what the game will get.

namespace plinkaroo {

/// A PNG of a picture as it is, of an atlas's frames in labelled rows, or of a font's glyphs set as text.
void writeContactSheet(const Baked& baked, const std::filesystem::path& file);

/// A PNG of a map picture with its decorations, and with the path and the nodes of one layout sketched in.
void writeMapSheet(const Baked& picture, const Baked& decorations, const Baked& mapDescription, int layout,
                   const std::filesystem::path& file);

} // namespace plinkaroo
