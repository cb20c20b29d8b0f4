#pragma once

#include "engine/graphics/Texture.h"

#include <nlohmann/json.hpp>

namespace plinkaroo {

/// The descriptor of an atlas's or a font's page; assets/README.md gives the formats.
nlohmann::json readDescriptor(ResourceId page);

/// The "rect" and "offset" of one frame or glyph.
Frame readFrame(const nlohmann::json& entry, double pixelsPerUnit);

} // namespace plinkaroo
