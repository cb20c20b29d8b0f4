/*
 * Splits text into words and reads numbers without copying: the results are views into the
 * caller's text, which must outlive them.
 */
#include "bake/support/Words.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr std::string_view SPACES = " \t\r\n";

} // namespace

std::string_view withoutMargins(std::string_view text)
{
    // Text of spaces alone finds no position; the minimum here, and npos + 1 wrapping to 0 below,
    // make it empty.
    text.remove_prefix(std::min(text.find_first_not_of(SPACES), text.size()));
    return text.substr(0, text.find_last_not_of(SPACES) + 1);
}

std::string_view takeWord(std::string_view& text)
{
    text = withoutMargins(text);
    const bool quoted = text.starts_with('\'');
    text.remove_prefix(quoted);
    // From "'a b' c" this takes "a b" and leaves "c". An unclosed quote takes all the rest.
    const std::string_view word = text.substr(0, text.find_first_of(quoted ? "'" : SPACES));
    text = withoutMargins(text.substr(std::min(word.size() + 1, text.size())));
    return word;
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    // Tests the remaining text, not the word, because '' is a valid empty word.
    for (text = withoutMargins(text); !text.empty();)
        words.push_back(takeWord(text));
    return words;
}

std::optional<double> readNumber(std::string_view text)
{
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Rejects trailing characters, as in "5x", and the "inf" and "nan" that from_chars accepts.
    if (error != std::errc() || end != text.end() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace plinkaroo
