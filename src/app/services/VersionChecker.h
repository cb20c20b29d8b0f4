#pragma once

#include "engine/core/Callback.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plinkaroo {

/// Major, minor and patch, which compare in that order.
using Version = std::array<std::int64_t, 3>;

/// The integers with which the first three dot-separated parts begin. Whatever follows them is ignored.
std::optional<Version> parseVersion(std::string_view text);

/// Asks the content server, once per start, for the newest version of the game. No failure shows.
class VersionChecker {
public:
    VersionChecker() = delete;

    /// Starts the download and returns at once. Without a content server it does nothing.
    static void run();
    /// Only the first question after a valid reply can be answered with yes.
    static bool isNewVersionAvailable();
    /// Abandons a download under way.
    static void free() { _loader.reset(); }

private:
    static void onComplete(const std::string& body);
    static void onIOError() { free(); }

    inline static Connection _loader;
    inline static std::optional<Version> _version;
    inline static bool _checked = false;
};

} // namespace plinkaroo
