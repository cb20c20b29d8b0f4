/*
 * Converts between the numbers and texts that expressions yield, and looks variables up through
 * nested scopes.
 */
#include "bake/drawing/Value.h"

#include "bake/support/Words.h"
#include "engine/core/Error.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plinkaroo {

Value Value::read(std::string_view text)
{
    const std::optional<double> number = readNumber(withoutMargins(text));
    return number ? Value(*number) : Value(std::string(text));
}

double Value::number() const
{
    if (isNumber())
        return std::get<double>(mContent);
    if (const std::optional<double> number = readNumber(text()))
        return *number;
    throw Error("'" + text() + "' is not a number");
}

std::string Value::text() const
{
    constexpr double PRECISION = 1e4;

    // Rounds to four decimals and then writes the shortest form: a third becomes "0.3333", and
    // 2.00004 becomes "2".
    if (!isNumber())
        return std::get<std::string>(mContent);
    // Adding 0 turns -0 into 0.
    const double rounded = std::round(std::get<double>(mContent) * PRECISION) / PRECISION + 0.0;
    std::array<char, 32> digits{};
    const auto [end, error] = std::to_chars(digits.begin(), digits.end(), rounded, std::chars_format::fixed);
    if (!std::isfinite(rounded) || error != std::errc())
        throw Error("the value is infinite or undefined");
    return {digits.begin(), end};
}

bool Value::isTrue() const
{
    // A text is not read as a number here, so the text "0" is true, while read("0") gives the
    // number 0, which is false.
    return isNumber() ? number() != 0 : !text().empty();
}

const Value* Scope::find(std::string_view name) const
{
    if (const auto own = mVariables.find(name); own != mVariables.end())
        return &own->second;
    // The outer scope searches its own fallback as well, so everything reachable through it wins
    // over this scope's fallback.
    const Value* value = mOuter ? mOuter->find(name) : nullptr;
    return value || !mFallback ? value : mFallback->find(name);
}

} // namespace plinkaroo
