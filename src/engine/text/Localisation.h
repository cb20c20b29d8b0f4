#pragma once

#include "engine/assets/ResourceId.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

/// Serves every language that has nothing of its own.
inline constexpr std::string_view FALLBACK_LANGUAGE = "en";

class Localisation {
public:
    /// Stands for "::name::" in a string.
    struct Parameter {
        std::string_view name;
        int value;
    };

    /// A two-letter code. Select it before importing the strings.
    void selectLanguage(std::string code) { mLanguage = std::move(code); }
    const std::string& language() const { return mLanguage; }

    /// The table's first line gives the number of strings; then, for each language, come a line with
    /// its code and that many lines.
    void importStrings(std::string_view table);

    std::string translate(StringId key, std::initializer_list<Parameter> parameters = {}) const;

private:
    std::string mLanguage{FALLBACK_LANGUAGE};
    std::vector<std::string> mStrings;
};

} // namespace plinkaroo
