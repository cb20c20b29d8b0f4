#pragma once

#include "bake/drawing/Drawing.h"
#include "bake/drawing/Functions.h"

#include <filesystem>

namespace plinkaroo {

/// What a drawing can draw on besides its own files.
struct DrawingContext {
    Scope variables;
    Functions functions = standardFunctions();
    /// What `characters="name"` stands for, in UTF-8.
    std::map<std::string, std::string> characterSets;
};

/// Reads a drawing as assets/README.md describes it. Throws an Error that names file, line and cause.
Drawing expandDrawing(const std::filesystem::path& file, const DrawingContext& context);

} // namespace plinkaroo
