#pragma once

#include "bake/drawing/Functions.h"

namespace plinkaroo {

/// The value of one expression, given without braces. Throws an Error that quotes it.
Value evaluate(std::string_view expression, const Scope& scope, const Functions& functions);

/// The text with every {expression} in it replaced by its value.
std::string interpolate(std::string_view text, const Scope& scope, const Functions& functions);

/// Like interpolate, but gives a number where the result is one, without rounding it on the way.
Value attributeValue(std::string_view text, const Scope& scope, const Functions& functions);

} // namespace plinkaroo
