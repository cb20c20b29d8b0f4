#pragma once

#include "bake/drawing/Functions.h"

#include <filesystem>

namespace plinkaroo {

/// routeX, routeY and routePath, through which a drawing follows one layout's path in the map description.
/// Throws an Error that names the source.
Functions routeFunctions(const std::filesystem::path& mapDescription, int layout);

} // namespace plinkaroo
