#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

/// (7, 4) gives "0007".
std::string padWithZeros(int number, int digits);

/// 1234567 gives "1 234 567".
std::string groupDigits(int number);

/// "true" or "false".
std::string toText(bool flag);

/// Every piece between two separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

/// Takes the first code point off a text that is not empty. A broken sequence gives U+FFFD.
char32_t takeCodePoint(std::string_view& utf8);

/// The readable form of a symbol's or type's name.
std::string demangle(const char* name);

} // namespace plinkaroo
