#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plinkaroo {

/// One word of a score or recipe. It knows where it stands, so that a fault can be pinned on it.
struct SourceWord {
    std::string text;
    /// "file:line"
    std::string place;

    [[noreturn]] void fail(const std::string& problem) const;

    /// The pieces between separators, as words of the same place.
    std::vector<SourceWord> pieces(char separator) const;

    /// Fails unless the word is a number within these bounds.
    double number(double least, double most) const;
};

using SourceWords = std::vector<SourceWord>;

/// A line of a score or recipe, with the lines that continue it: a keyword, then words and `name=value`s.
class Statement {
public:
    explicit Statement(SourceWord keyword) : mKeyword(std::move(keyword)) {}

    void add(const SourceWord& word);

    const SourceWord& keyword() const { return mKeyword; }
    bool is(std::string_view keyword) const { return mKeyword.text == keyword; }

    /// Fails when there are not that many words.
    const SourceWord& word(size_t index) const;
    SourceWords words(size_t from = 0) const;

    std::optional<SourceWord> option(const std::string& name) const;
    SourceWord requiredOption(const std::string& name) const;
    double number(const std::string& name, double fallback, double least, double most) const;

    /// Fails on any option whose name is not among these, which are parted by spaces.
    void allowOptions(const std::string& names) const;

private:
    SourceWord mKeyword;
    SourceWords mWords;
    std::map<std::string, SourceWord> mOptions;
};

std::vector<Statement> readStatements(const std::filesystem::path& file);

/// What a word names in a table. `kind` says in the Error what was looked for.
template <typename Table>
auto& lookUp(Table& table, const SourceWord& name, const std::string& kind)
{
    const auto found = table.find(name.text);
    if (found == table.end())
        name.fail("unknown " + kind + " '" + name.text + "'");
    return found->second;
}

/// Enters something in a table under a name that must be new to it.
template <typename Value>
Value& define(std::map<std::string, Value>& table, const SourceWord& name, Value value)
{
    if (table.contains(name.text))
        name.fail("'" + name.text + "' is defined twice");
    return table.emplace(name.text, std::move(value)).first->second;
}

} // namespace plinkaroo
