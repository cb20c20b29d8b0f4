#pragma once

#include "bake/support/Files.h"

#include <unistd.h>

namespace plinkaroo {

/// A folder of sources that lasts for one test.
class SourceFolder {
public:
    SourceFolder() = default;
    SourceFolder(const SourceFolder&) = delete;
    SourceFolder& operator=(const SourceFolder&) = delete;
    ~SourceFolder() { std::filesystem::remove_all(path); }

    std::filesystem::path write(const std::string& name, std::string_view text) const
    {
        writeWhole(path / name, asBytes(text));
        return path / name;
    }

    /// A drawing of 20 x 10 units whose content starts on line 2.
    std::filesystem::path draw(const std::string& name, const std::string& content) const
    {
        return write(name, "<svg width='20' height='10'>\n" + content + "</svg>");
    }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("plinkaroo-bake-" + std::to_string(getpid()));
};

} // namespace plinkaroo
