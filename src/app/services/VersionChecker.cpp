/*
 * Fetches a small text file from the content host and compares the version in it with the
 * installed one. run() clears the earlier result and starts the request, onComplete() stores what
 * it can parse, and isNewVersionAvailable() reads that later. The state is static, so a new run
 * replaces the one before.
 */
#include "app/services/VersionChecker.h"

#include "app/Deployment.h"
#include "engine/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/platform/HttpClient.h"

#include <cstdlib>
#include <utility>

namespace plinkaroo {
namespace {

constexpr const char* VERSION_PATH = "/apps/plinkaroo.android/VERSION";
constexpr size_t MAX_BODY_SIZE = 1024;

/// After white space and a sign; hexadecimal behind "0x". One too large to hold counts as the largest.
std::optional<std::int64_t> leadingInteger(const std::string& text)
{
    char* end = nullptr;
    const std::int64_t decimal = std::strtoll(text.c_str(), &end, 10);
    // No digits were found, as in "" or "beta".
    if (end == text.c_str())
        return std::nullopt;
    // In "0x1F" the decimal pass stops at the x with 0, so a second pass in base 16 gives 31.
    const bool isHexadecimal = decimal == 0 && (*end == 'x' || *end == 'X');
    return isHexadecimal ? std::strtoll(text.c_str(), nullptr, 16) : decimal;
}

} // namespace

std::optional<Version> parseVersion(std::string_view text)
{
    const std::vector<std::string_view> parts = split(text, '.');
    Version version{};
    for (size_t i = 0; i < version.size(); ++i) {
        // "1.2" fails for want of a third part, while "1.4.2\n" gives 1, 4 and 2.
        const auto number = i < parts.size() ? leadingInteger(std::string(parts[i])) : std::nullopt;
        if (!number)
            return std::nullopt;
        version[i] = *number;
    }
    return version;
}

void VersionChecker::run()
{
    free();
    _version.reset();
    _checked = false;
    if (deployment().contentHost.empty())
        return;

    // The time in the query keeps caches from answering.
    const std::string url = "https://" + deployment().contentHost + VERSION_PATH +
                            "?t=" + std::to_string(platform().millisecondsSinceEpoch());
    ignoringErrors([&] {
        _loader = platform().http().send({.url = url, .maxResponseSize = MAX_BODY_SIZE},
                                         [](const auto& body) { body ? onComplete(*body) : onIOError(); });
    });
}

void VersionChecker::onComplete(const std::string& body)
{
    _version = parseVersion(body);
    free();
}

bool VersionChecker::isNewVersionAvailable()
{
    // The order matters: without a version the exchange is not reached, so asking too early does
    // not use up the one answer.
    if (!_version || std::exchange(_checked, true))
        return false;
    const std::optional<Version> installed = parseVersion(deployment().version);
    // Numbers are compared, not text: 1.10.0 is newer than 1.9.5.
    return installed && *_version > *installed;
}

} // namespace plinkaroo
