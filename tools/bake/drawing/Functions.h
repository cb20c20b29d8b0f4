#pragma once

#include "bake/drawing/Value.h"

#include <functional>
#include <span>

namespace plinkaroo {

using Arguments = std::span<const Value>;

struct Function {
    static constexpr size_t ANY = -1;

    size_t fewestArguments = 0;
    size_t mostArguments = 0;
    std::function<Value(Arguments)> call;
};

using Functions = std::map<std::string, Function, std::less<>>;

/// What every drawing can call; assets/README.md lists them.
const Functions& standardFunctions();

/// The remainder with the sign of the divisor, so that counting below zero wraps round.
double wrapped(double number, double divisor);

} // namespace plinkaroo
