/*
 * Evaluates the expressions that stand between braces in a drawing, without building a syntax
 * tree. The Evaluator descends from choice() through operation() to operand(), and each of them
 * consumes its text from the front of one shared view and returns a finished value. Since reading
 * and calculating are one step, the untaken branch of a choice is still read, with a flag that
 * holds back lookups and calls. The functions at the end cut expressions out of attribute text and
 * put the results back.
 */
#include "bake/drawing/Expression.h"

#include "bake/support/Words.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace plinkaroo {
namespace {

using Operand = const Value&;

// A higher precedence binds more tightly. The operators of one level are applied from left to
// right.
struct Operator {
    std::string_view sign;
    int precedence;
    Value (*apply)(Operand, Operand);
};

// One text is enough to make the sum a text: 1 + 'a' gives "1a".
Value add(Operand a, Operand b)
{
    return a.isNumber() && b.isNumber() ? Value(a.number() + b.number()) : Value(a.text() + b.text());
}

// A sign comes before the signs that it begins with.
constexpr std::array<Operator, 13> OPERATORS = {{
    {"||", 1, [](Operand a, Operand b) { return Value(a.isTrue() || b.isTrue()); }},
    {"&&", 2, [](Operand a, Operand b) { return Value(a.isTrue() && b.isTrue()); }},
    {"==", 3, [](Operand a, Operand b) { return Value(a == b); }},
    {"!=", 3, [](Operand a, Operand b) { return Value(a != b); }},
    {"<=", 4, [](Operand a, Operand b) { return Value(a.number() <= b.number()); }},
    {">=", 4, [](Operand a, Operand b) { return Value(a.number() >= b.number()); }},
    {"<", 4, [](Operand a, Operand b) { return Value(a.number() < b.number()); }},
    {">", 4, [](Operand a, Operand b) { return Value(a.number() > b.number()); }},
    {"+", 5, add},
    {"-", 5, [](Operand a, Operand b) { return Value(a.number() - b.number()); }},
    {"*", 6, [](Operand a, Operand b) { return Value(a.number() * b.number()); }},
    {"/", 6, [](Operand a, Operand b) { return Value(a.number() / b.number()); }},
    {"%", 6, [](Operand a, Operand b) { return Value(wrapped(a.number(), b.number())); }},
}};

/// Works an expression out while it reads it.
class Evaluator {
public:
    // Keeps views and references only, so the expression, scope and functions must outlive the
    // evaluator.
    Evaluator(std::string_view expression, const Scope& scope, const Functions& functions)
        : mRest(withoutMargins(expression)), mScope(scope), mFunctions(functions)
    {}

    Value whole()
    {
        Value value = choice();
        // Reading stops at the first thing that cannot continue the expression, so a rest means a
        // mistake, as in "2 3".
        if (!mRest.empty())
            throw Error("unexpected '" + std::string(mRest) + "'");
        return value;
    }

private:
    Value choice()
    {
        // Both sides of || and && are worked out whatever the left one says, so an unknown
        // variable on the right is an error even if the left decides. Only ?: can guard against
        // that.
        Value condition = operation(0);
        if (!accept("?"))
            return condition;
        const Value first = branch(condition.isTrue());
        expect(":");
        // Branches are choices themselves, so a ? b : c ? d : e reads as a ? b : (c ? d : e).
        const Value second = branch(!condition.isTrue());
        return condition.isTrue() ? first : second;
    }

    Value branch(bool taken)
    {
        // Inside a skipped branch everything stays skipped, even the branch that a nested
        // condition would take. The old state is put back afterwards, as the text behind the
        // branch may count again.
        const bool wasSkipping = std::exchange(mSkipping, mSkipping || !taken);
        Value value = choice();
        mSkipping = wasSkipping;
        return value;
    }

    // Reads operators that bind more tightly than the given precedence and leaves the others to
    // the caller. In 1 + 2 * 3, the call for the right side of + gets 5, so it takes * (6) and
    // returns 6. In 7 - 2 - 1 it stops at the second -, also 5, which makes (7 - 2) - 1 = 4.
    Value operation(int abovePrecedence)
    {
        Value left = operand();
        while (true) {
            const auto* next = std::ranges::find_if(
                OPERATORS, [this](const Operator& candidate) { return mRest.starts_with(candidate.sign); });
            if (next == OPERATORS.end() || next->precedence <= abovePrecedence)
                return left;
            take(next->sign.size());
            const Value right = operation(next->precedence);
            left = mSkipping ? Value() : next->apply(left, right);
        }
    }

    Value operand()
    {
        if (accept("-"))
            return -operand().number();
        if (accept("+"))
            return operand();
        if (accept("!"))
            return Value(!operand().isTrue());
        if (accept("(")) {
            Value value = choice();
            expect(")");
            return value;
        }
        if (mRest.starts_with('\''))
            return quotedText();
        if (mRest.starts_with('#'))
            return std::string(name());
        if (!mRest.empty() && (std::isalpha(mRest[0]) || mRest[0] == '_')) {
            const std::string_view word = name();
            return accept("(") ? call(word) : variable(word);
        }
        return number();
    }

    Value number()
    {
        double number = 0;
        // Also the last resort of operand(): an empty rest or a stray sign fails here, hence the
        // message about a missing value.
        const auto [end, error] = std::from_chars(mRest.begin(), mRest.end(), number);
        if (error != std::errc())
            throw Error("a value is missing before '" + std::string(mRest) + "'");
        take(end - mRest.begin());
        return number;
    }

    Value quotedText()
    {
        const size_t end = mRest.find('\'', 1);
        if (end == std::string_view::npos)
            throw Error("a text lacks its closing quote");
        // For 'ab', end is 3: four characters are taken, and the two between the quotes are kept.
        // Blanks within the quotes survive, as only those after the closing one are dropped.
        return std::string(take(end + 1).substr(1, end - 1));
    }

    Value variable(std::string_view word) const
    {
        // An untaken branch may name a variable that does not exist.
        if (mSkipping)
            return {};
        if (const Value* value = mScope.find(word))
            return *value;
        throw Error("unknown variable '" + std::string(word) + "'");
    }

    Value call(std::string_view word)
    {
        // At least one argument is read, so f() fails with a missing value.
        std::vector<Value> arguments;
        do
            arguments.push_back(choice());
        while (accept(","));
        expect(")");

        // The name and the number of arguments are checked even in a skipped branch; only the call
        // itself is left out.
        const auto found = mFunctions.find(word);
        if (found == mFunctions.end())
            throw Error("unknown function '" + std::string(word) + "'");
        const Function& function = found->second;
        if (arguments.size() < function.fewestArguments || arguments.size() > function.mostArguments)
            throw Error("wrong number of arguments for " + found->first + "()");
        return mSkipping ? Value() : function.call(arguments);
    }

    std::string_view name()
    {
        // The first character is not checked, which lets a # through. Callers must make sure that
        // there is one.
        const auto* end = std::find_if(mRest.begin() + 1, mRest.end(),
                                       [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        return take(end - mRest.begin());
    }

    std::string_view take(size_t length)
    {
        const std::string_view taken = mRest.substr(0, length);
        // Dropping the blanks after each token means that mRest starts with the next token or is
        // empty, so the other methods need not look for blanks.
        mRest = withoutMargins(mRest.substr(length));
        return taken;
    }

    // Consumes the sign only if it is there. The test for emptiness just turns the taken text into
    // true, so a sign must not be empty.
    bool accept(std::string_view sign) { return mRest.starts_with(sign) && !take(sign.size()).empty(); }

    void expect(std::string_view sign)
    {
        if (!accept(sign))
            throw Error("'" + std::string(sign) + "' is missing before '" + std::string(mRest) + "'");
    }

    std::string_view mRest;
    const Scope& mScope;
    const Functions& mFunctions;
    bool mSkipping = false; ///< in the branch of a choice that was not taken
};

} // namespace

Value evaluate(std::string_view expression, const Scope& scope, const Functions& functions)
{
    try {
        return Evaluator(expression, scope, functions).whole();
    } catch (const Error& error) {
        throw Error(error.what() + (" in {" + std::string(expression) + "}"));
    }
}

std::string interpolate(std::string_view text, const Scope& scope, const Functions& functions)
{
    std::string result;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        // The first closing brace ends the expression, even inside quotes, so a quoted text cannot
        // contain one.
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos)
            throw Error("'}' is missing in " + std::string(text.substr(open)));
        result += text.substr(0, open);
        std::string value = evaluate(text.substr(open + 1, close - open - 1), scope, functions).text();
        // "-{x}" must stay a number when x is negative.
        if (result.ends_with('-') && value.starts_with('-')) {
            // With x = -3, "10-{x}" becomes "10 3". The blank takes the place of the two signs, or
            // the numbers would run together as 103.
            result.pop_back();
            value[0] = ' ';
        }
        result += value;
        // Goes on behind the expression, so braces in a value are not expanded again.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

Value attributeValue(std::string_view text, const Scope& scope, const Functions& functions)
{
    // True unless the text is exactly one expression: "{a}{b}" and "{a}px" have their first
    // closing brace before the end and are put together as text.
    if (!text.starts_with('{') || text.find('}') != text.size() - 1)
        return Value::read(interpolate(text, scope, functions));
    const Value value = evaluate(text.substr(1, text.size() - 2), scope, functions);
    // A number is passed on as it was calculated, so "{1 / 3}" keeps its full precision. A text is
    // read again, as it may spell a number.
    return value.isNumber() ? value : Value::read(value.text());
}

} // namespace plinkaroo
