/*
 * Stateless text helpers; split() and takeCodePoint() work on views into the caller's text and
 * copy none of it.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace plinkaroo {

std::string padWithZeros(int number, int digits)
{
    const std::string text = std::to_string(number);
    return std::string(std::max(0, digits - static_cast<int>(text.size())), '0') + text;
}

std::string groupDigits(int number)
{
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Goes from right to left, so an insertion leaves the positions still to come as they were:
    // 1234567 gets its spaces at 4, then at 1. For -123 the loop starts at 1, which is not past
    // firstDigit, so no space follows the sign.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3)
        text.insert(at, 1, ' ');
    return text;
}

std::string toText(bool flag)
{
    return flag ? "true" : "false";
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The rest after the last separator, so even an empty text gives one piece.
    pieces.push_back(text);
    return pieces;
}

char32_t takeCodePoint(std::string_view& utf8)
{
    constexpr char32_t REPLACEMENT = 0xFFFD;
    const auto lead = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);

    // The leading one bits give the length; 0 is ASCII and 1 a stray continuation byte. For E2 82
    // AC it is 3, and the code point grows from 0x2 to 0x82 to 0x20AC.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return REPLACEMENT;

    char32_t codePoint = lead & (0xFFu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence stays in the text, and the next call reads it as a lead.
        if (utf8.empty() || (utf8.front() & 0xC0) != 0x80)
            return REPLACEMENT;
        codePoint = codePoint << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    return codePoint;
}

std::string demangle(const char* name)
{
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, nullptr), std::free);
    return readable ? readable.get() : name;
}

} // namespace plinkaroo
