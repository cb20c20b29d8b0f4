#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace plinkaroo {

/// The language whose file fixes the keys, and their order.
inline const std::string REFERENCE_LANGUAGE = "en";

/// The files of assets/text.
class Texts {
public:
    struct Line {
        std::string key;
        std::string text;
    };

    /// Throws an Error that names the file for a missing, surplus or repeated key, for placeholders other
    /// than the reference language's, and for a text that the game's fonts would garble.
    explicit Texts(const std::filesystem::path& folder);

    /// The codes, in alphabetical order.
    std::vector<std::string> languages() const;

    /// Of any section. Throws an Error when there is none.
    const std::string& get(const std::string& language, const std::string& key) const;

    const std::vector<Line>& stageNames(const std::string& language) const;

    /// The number of strings; then, for each language, its code and its strings, one to a line.
    std::string stringTable() const;

    /// The sets that a font can ask for by name.
    std::map<std::string, std::string> characterSets() const;

private:
    using Sections = std::map<std::string, std::vector<Line>>;

    static Sections read(const std::filesystem::path& file);
    void compareWithReference(const std::string& language) const;

    std::map<std::string, Sections> mLanguages;
};

} // namespace plinkaroo
