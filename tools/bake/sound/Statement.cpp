/*
 * Splits a text file into the statements that scores and recipes are made of, and checks their
 * words and options as they are asked for. Every word carries the place it was read from, so that
 * a fault found much later still points at its line.
 */
#include "bake/sound/Statement.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace plinkaroo {

void SourceWord::fail(const std::string& problem) const
{
    throw Error(place + ": " + problem);
}

SourceWords SourceWord::pieces(char separator) const
{
    SourceWords result;
    for (const std::string_view piece : split(text, separator))
        result.push_back({std::string(piece), place});
    return result;
}

double SourceWord::number(double least, double most) const
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    // The whole word must be consumed, so "12x" fails. The range test is negated so that "nan",
    // which from_chars accepts, fails as well.
    if (parsed.ec != std::errc() || parsed.ptr != end || !(value >= least && value <= most)) {
        std::ostringstream problem;
        problem << "'" << text << "' is not a number from " << least << " to " << most;
        fail(problem.str());
    }
    return value;
}

void Statement::add(const SourceWord& word)
{
    // A word with exactly one '=' is an option, while "a=b=c" stays a plain word. An option given
    // twice fails in define.
    const SourceWords sides = word.pieces('=');
    if (sides.size() == 2)
        define(mOptions, sides[0], sides[1]);
    else
        mWords.push_back(word);
}

const SourceWord& Statement::word(size_t index) const
{
    if (index >= mWords.size())
        mKeyword.fail("'" + mKeyword.text + "' needs more words");
    return mWords[index];
}

SourceWords Statement::words(size_t from) const
{
    // Called for its check: at least one word must remain, so the result is never empty.
    word(from);
    return {mWords.begin() + std::ptrdiff_t(from), mWords.end()};
}

std::optional<SourceWord> Statement::option(const std::string& name) const
{
    const auto found = mOptions.find(name);
    return found == mOptions.end() ? std::nullopt : std::optional(found->second);
}

SourceWord Statement::requiredOption(const std::string& name) const
{
    if (!mOptions.contains(name))
        mKeyword.fail("'" + mKeyword.text + "' needs " + name + "=");
    return mOptions.at(name);
}

double Statement::number(const std::string& name, double fallback, double least, double most) const
{
    const auto value = option(name);
    // The fallback is returned without a check against the bounds.
    return value ? value->number(least, most) : fallback;
}

void Statement::allowOptions(const std::string& names) const
{
    const auto allowed = split(names, ' ');
    for (const auto& [name, value] : mOptions)
        if (std::ranges::find(allowed, name) == allowed.end())
            value.fail("unknown option '" + name + "'");
}

std::vector<Statement> readStatements(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    if (!stream)
        throw Error(file.string() + ": cannot be read");

    std::vector<Statement> statements;
    std::string line;
    for (int number = 1; std::getline(stream, line); ++number) {
        std::istringstream words(line);
        SourceWord word{"", file.string() + ":" + std::to_string(number)};
        for (bool first = true; words >> word.text && !word.text.starts_with('#'); first = false) {
            // A line that begins with "|" continues the statement above, unless there is none yet.
            // A '#' starts a comment only at the beginning of a word, so the note "f#5" is read
            // whole.
            if (statements.empty() || (first && word.text != "|"))
                statements.emplace_back(word);
            else
                statements.back().add(word);
        }
    }
    return statements;
}

} // namespace plinkaroo
