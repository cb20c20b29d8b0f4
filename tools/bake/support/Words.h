#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace plinkaroo {

std::string_view withoutMargins(std::string_view text);

/// Takes the first word, and the space round it, off a text. Single quotes hold several words together.
std::string_view takeWord(std::string_view& text);

std::vector<std::string_view> wordsOf(std::string_view text);

/// Nothing unless the whole text is a decimal number.
std::optional<double> readNumber(std::string_view text);

} // namespace plinkaroo
