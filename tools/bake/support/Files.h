#pragma once

#include "engine/core/Bytes.h"

#include <filesystem>
#include <functional>

namespace plinkaroo {

/// Throws an Error that names the file when it cannot be read.
std::string readSource(const std::filesystem::path& file);

/// Visits the lines that are neither empty nor # comments, and adds the place to any Error that `visit`
/// throws.
void forEachLine(const std::filesystem::path& file, const std::function<void(std::string_view)>& visit);

/// Makes the folders on the way. Another process sees the old content or the new, never a part.
void writeWhole(const std::filesystem::path& file, ByteView content);

/// "file:line: ", as editors recognise it at the start of a message.
std::string placeOf(const std::filesystem::path& file, std::ptrdiff_t line);

} // namespace plinkaroo
