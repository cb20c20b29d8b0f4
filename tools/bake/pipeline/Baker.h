#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace plinkaroo {

/// The command line, as assets/README.md explains it.
struct BakeOptions {
    std::filesystem::path sources;
    std::filesystem::path output;
    std::filesystem::path cache;  ///< within the output when empty
    std::filesystem::path sheets; ///< none when empty
    std::vector<std::string> only;
    bool keepGoing = false;
    bool onTerminal = false;
};

/// Returns one message for each fault of an asset's source. A bad catalogue or text file throws an Error.
std::vector<std::string> bakeAssets(const BakeOptions& options, std::ostream& log);

} // namespace plinkaroo
