#pragma once

namespace plinkaroo {

/// Names an asset in all of its variants. The names are in <generated/Resources.h>, as res::NAME.
using ResourceId = int;

inline constexpr ResourceId NO_RESOURCE = -1;
inline constexpr int NUM_RESOURCE_IDS = 292;

/// A line of the string table. The names are in <generated/Resources.h>, as str::Key.
enum class StringId : int {};

} // namespace plinkaroo
