#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <list>
#include <string>

namespace plinkaroo {

/// The XML files that make up one drawing. Their nodes live as long as this does.
class SourceFiles {
public:
    /// The file's <svg> element. Throws an Error with the place of a syntax error.
    pugi::xml_node load(const std::filesystem::path& path);
    bool isLoaded(const std::filesystem::path& path) const;

    const std::filesystem::path& pathOf(pugi::xml_node node) const { return fileOf(node).path; }
    /// "file:line: "
    std::string placeOf(pugi::xml_node node) const { return fileOf(node).placeAt(node.offset_debug()); }

private:
    struct File {
        std::filesystem::path path;
        std::string text;
        pugi::xml_document xml;

        std::string placeAt(std::ptrdiff_t offset) const;
    };

    const File& fileOf(pugi::xml_node node) const;

    std::list<File> mFiles;
};

} // namespace plinkaroo
