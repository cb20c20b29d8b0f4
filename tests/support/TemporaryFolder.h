#pragma once

#include "engine/core/Error.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plinkaroo {

/// A fresh, empty folder that goes with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = std::filesystem::temp_directory_path() / "plinkaroo-XXXXXX";
        require(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        mPath = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        ignoringErrors([this] { std::filesystem::remove_all(mPath); });
    }

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

/// All that a file holds, or "" when there is none.
inline std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace plinkaroo
