/*
 * Feeds arbitrary bytes to parseVersion and, when they parse, writes the three numbers out as
 * plain dotted text, which must parse to an equal version again.
 */
#include "app/services/VersionChecker.h"
#include "engine/core/Bytes.h"
#include "engine/core/Error.h"

using namespace plinkaroo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (const std::optional<Version> version = parseVersion(asText({data, size}))) {
        const auto [major, minor, patch] = *version;
        const std::string plain =
            std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
        require(parseVersion(plain) == version, "a version does not survive being written out");
    }
    return 0;
}
