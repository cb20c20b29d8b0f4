#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace plinkaroo {

/// The call stack at one moment. Taking it is cheap; names are looked up only when it is printed.
class StackTrace {
public:
    static StackTrace current();

    /// One "function at file:line" per line, innermost first.
    std::string toString() const;

private:
    std::vector<std::uintptr_t> mAddresses;
};

/// What the game throws: a plain text, and where it was raised.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), mStack(StackTrace::current()) {}

    const StackTrace& stack() const { return mStack; }

private:
    StackTrace mStack;
};

/// The engine was used against its contract.
class AssertError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws an AssertError unless the condition holds, in every kind of build.
inline void require(bool condition, const char* what)
{
    if (!condition)
        throw AssertError(what);
}

/// Runs an action whose failure is of no consequence to the caller.
template <typename Action>
void ignoringErrors(Action action) noexcept
{
    try {
        action();
    } catch (...) {
    }
}

} // namespace plinkaroo
