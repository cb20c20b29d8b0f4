#pragma once

#include <map>
#include <string>
#include <variant>

namespace plinkaroo {

/// What an expression yields: a number or a text.
class Value {
public:
    Value(double number = 0) : mContent(number) {}
    Value(std::string text) : mContent(std::move(text)) {}

    /// A number if the text reads as one, else the text.
    static Value read(std::string_view text);

    bool isNumber() const { return std::holds_alternative<double>(mContent); }

    /// Throws an Error for a text that does not read as a number.
    double number() const;
    /// A number has at most four decimals. Throws an Error for one that is not finite.
    std::string text() const;
    /// Anything but 0 and the empty text.
    bool isTrue() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<double, std::string> mContent;
};

/// The variables of one element. What it does not have is looked up in `outer`, and then in `fallback`.
class Scope {
public:
    explicit Scope(const Scope* outer = nullptr, const Scope* fallback = nullptr)
        : mOuter(outer), mFallback(fallback)
    {}

    void set(std::string_view name, Value value) { mVariables[std::string(name)] = std::move(value); }
    const Value* find(std::string_view name) const;

private:
    const Scope* mOuter;
    const Scope* mFallback;
    std::map<std::string, Value, std::less<>> mVariables;
};

} // namespace plinkaroo
