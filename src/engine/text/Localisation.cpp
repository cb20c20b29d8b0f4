/*
 * Takes one language's lines out of a table of strings and looks them up by index, filling in
 * numbers. The strings stay those of the last import, so a newly selected language needs another
 * one.
 */
#include "engine/text/Localisation.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"

namespace plinkaroo {

void Localisation::importStrings(std::string_view table)
{
    const std::vector<std::string_view> lines = split(table, '\n');
    const size_t count = std::stoul(std::string(lines.front()));

    for (const std::string_view code : {std::string_view(mLanguage), FALLBACK_LANGUAGE}) {
        for (size_t header = 1; header + count < lines.size(); header += count + 1) {
            if (lines[header] == code) {
                mStrings.assign(&lines[header] + 1, &lines[header] + 1 + count);
                return;
            }
        }
    }
    throw Error("the string table has no English");
}

std::string Localisation::translate(StringId key, std::initializer_list<Parameter> parameters) const
{
    const auto index = static_cast<size_t>(key);
    if (index >= mStrings.size())
        throw Error("missing string " + std::to_string(index));

    std::string text = mStrings[index];
    for (const auto& [name, value] : parameters) {
        const std::string placeholder = "::" + std::string(name) + "::";
        // Searches again after each replacement, so a placeholder may occur more than once.
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
            text.replace(at, placeholder.size(), std::to_string(value));
    }
    return text;
}

} // namespace plinkaroo
