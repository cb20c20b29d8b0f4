#pragma once

#include <cstddef>
#include <functional>

namespace plinkaroo {

/// Starts `work` for 0 to count - 1, in that order, on as many cores as are idle. Calls may nest: cores that
/// an outer loop no longer needs join the inner ones. Rethrows the exception of the lowest failing index.
void forEachInParallel(size_t count, const std::function<void(size_t)>& work);

} // namespace plinkaroo
