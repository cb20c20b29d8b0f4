/*
 * Supplies the functions that expressions can call: arithmetic, easing curves, repeatable
 * randomness, colours and paths. Plain C++ functions are wrapped into table entries that carry the
 * allowed number of arguments. The evaluator checks that number before a call, so the functions
 * index their arguments without testing for them. Results depend on the arguments alone, apart
 * from the typeface behind the text functions.
 */
#include "bake/drawing/Functions.h"

#include "bake/drawing/Typeface.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace plinkaroo {
namespace {

// Drawings give angles in degrees: multiplying by this leads to radians, dividing leads back.
constexpr double DEGREE = std::numbers::pi / 180;

double clamped(double x, double low, double high)
{
    // Unlike std::clamp, this is defined for low > high as well, where it gives high.
    return std::min(std::max(x, low), high);
}

double ramp(double t, double from, double to)
{
    // Equal ends make a step from 0 to 1 instead of a division by zero. The ends may also fall:
    // ramp(2, 10, 0) is -8 / -10 = 0.8.
    return from == to ? t >= to : clamped((t - from) / (to - from), 0, 1);
}

double easeInOut(double t)
{
    // The slope is 0 at both ends, so movements start and stop gently.
    return t * t * (3 - 2 * t);
}

double backOut(double t)
{
    constexpr double OVERSHOOT = 1.70158;
    // Starts at 0, passes 1, peaks near 1.1 at about t = 0.58 and comes back to 1.
    return 1 + (t - 1) * (t - 1) * ((OVERSHOOT + 1) * (t - 1) + OVERSHOOT);
}

double elasticOut(double t)
{
    // At t = 1 the swing has not quite died down and the formula would give about 1.0005, so the
    // end is set exactly.
    return t == 1 ? 1 : 1 - std::pow(2, -10 * t) * std::cos(t * 1200 * DEGREE);
}

double bounceOut(double t)
{
    // A fall that takes one unit of time, then hops of half the length each.
    double time = t * 2.75 + 1;
    double hop = 2;
    // Time starts at 1, in the middle of a hop of length 2, so the first half is the fall. It
    // lands at t = 1 / 2.75, and hops of 1, 0.5 and 0.25 follow: 1 + 1 + 0.5 + 0.25 = 2.75. The
    // limit on hop keeps rounding at t = 1 from starting another one.
    for (; time > hop && hop > 0.25; hop /= 2)
        time -= hop;
    return 1 - time * (hop - time);
}

Value fixedRandom(Arguments seeds)
{
    // SplitMix64, stirred once for each seed.
    std::uint64_t state = 0;
    for (const Value& seed : seeds) {
        // The comma keeps the seeds apart, so that (1, 23) and (12, 3) give different numbers.
        for (const char character : seed.text() + ",") {
            state += 0x9e3779b97f4a7c15 + static_cast<std::uint8_t>(character);
            state = (state ^ state >> 30) * 0xbf58476d1ce4e5b9;
            state = (state ^ state >> 27) * 0x94d049bb133111eb;
            state ^= state >> 31;
        }
    }
    // The upper 53 bits, as many as a double holds exactly, give a number from 0 up to but not
    // including 1.
    return std::ldexp(static_cast<double>(state >> 11), -53);
}

Value keys(Arguments arguments)
{
    if (arguments.size() % 2 == 0)
        throw Error("keys() takes a time, and then pairs of a time and a value");
    const double t = arguments[0].number();
    // Times stand at odd places with their values behind them, and must rise. The first time later
    // than t ends the current section: keys(0.5, 0, 10, 1, 20) gives 15. Before the first time
    // ramp() stays at 0, which holds the first value; from the last time on, the last value holds.
    // Two equal times make a jump.
    for (size_t key = 3; key < arguments.size(); key += 2) {
        if (t < arguments[key].number()) {
            const double progress = ramp(t, arguments[key - 2].number(), arguments[key].number());
            return std::lerp(arguments[key - 1].number(), arguments[key + 1].number(), easeInOut(progress));
        }
    }
    return arguments.back();
}

Value pick(Arguments arguments)
{
    const Arguments choices = arguments.subspan(1);
    // The index goes round in both directions: among three choices, 4 picks the second and -1 the
    // last.
    const double index = wrapped(std::floor(arguments[0].number()), static_cast<double>(choices.size()));
    // Must come before the conversion, which is undefined for such a number.
    if (!std::isfinite(index))
        throw Error("the index of pick() is infinite or undefined");
    return choices[static_cast<size_t>(index)];
}

std::array<int, 3> readColour(const std::string& text)
{
    unsigned rgb = 0;
    const char* end = text.data() + text.size();
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7) ||
        std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
        throw Error("'" + text + "' is not a #rgb or #rrggbb colour");
    const int bits = static_cast<int>(rgb);
    // Multiplying by 0x11 doubles a digit, so #f80 becomes ff, 88, 00.
    if (text.size() == 4)
        return {(bits >> 8) * 0x11, (bits >> 4 & 0xf) * 0x11, (bits & 0xf) * 0x11};
    return {bits >> 16, bits >> 8 & 0xff, bits & 0xff};
}

Value mix(Arguments arguments)
{
    constexpr std::string_view DIGITS = "0123456789abcdef";

    const std::array from = readColour(arguments[0].text());
    const std::array to = readColour(arguments[1].text());
    std::string colour = "#";
    for (size_t channel = 0; channel < from.size(); ++channel) {
        const double blend = std::lerp(from[channel], to[channel], arguments[2].number());
        // A share outside 0 to 1 goes past the colours, so the level is limited to two digits.
        // Black and white mixed at 0.5 give 127.5, rounded to 128, thus #808080.
        const long level = std::clamp(std::lround(blend), 0L, 255L);
        colour += {DIGITS[level / 16], DIGITS[level % 16]};
    }
    return colour;
}

Value starPath(Arguments arguments)
{
    const long corners = 2 * std::lround(arguments[0].number());
    std::string path;
    for (long corner = 0; corner < corners; ++corner) {
        // Even corners take the second argument as their radius, odd ones the third. Five points
        // make ten corners 36 degrees apart, the first straight up, as y grows downwards in SVG.
        const double radius = arguments[1 + corner % 2].number();
        const double angle = 360 * DEGREE * static_cast<double>(corner) / static_cast<double>(corners);
        path += (corner == 0 ? "M" : "L") + Value(radius * std::sin(angle)).text() + " " +
                Value(-radius * std::cos(angle)).text();
    }
    return path + "Z";
}

Value textWidth(Arguments arguments)
{
    return typeface::advance(arguments[0].text(), arguments[1].number());
}

Value textPath(Arguments arguments)
{
    // Starting half the width to the left centres the text on x = 0.
    return typeface::outline(arguments[0].text(), arguments[1].number(), -textWidth(arguments).number() / 2)
        .path;
}

// The overloads differ in the number of parameters, from which a lambda in the table finds the
// right one.
Function numeric(double (*function)(double))
{
    return {1, 1, [function](Arguments a) { return function(a[0].number()); }};
}

Function numeric(double (*function)(double, double))
{
    return {2, 2, [function](Arguments a) { return function(a[0].number(), a[1].number()); }};
}

Function numeric(double (*function)(double, double, double))
{
    return {3, 3, [function](Arguments a) { return function(a[0].number(), a[1].number(), a[2].number()); }};
}

Function easing(double (*curve)(double))
{
    // The curves are only meant for 0 to 1. Limiting the time makes them rest at their ends before
    // and after.
    return {1, 1, [curve](Arguments a) { return curve(clamped(a[0].number(), 0, 1)); }};
}

} // namespace

const Functions& standardFunctions()
{
    static const Functions functions = {
        {"sin", numeric([](double angle) { return std::sin(angle * DEGREE); })},
        {"cos", numeric([](double angle) { return std::cos(angle * DEGREE); })},
        {"tan", numeric([](double angle) { return std::tan(angle * DEGREE); })},
        {"atan2", numeric([](double y, double x) { return std::atan2(y, x) / DEGREE; })},
        {"sqrt", numeric([](double x) { return std::sqrt(x); })},
        {"pow", numeric([](double x, double power) { return std::pow(x, power); })},
        {"exp", numeric([](double x) { return std::exp(x); })},
        {"abs", numeric([](double x) { return std::abs(x); })},
        {"floor", numeric([](double x) { return std::floor(x); })},
        {"round", numeric([](double x) { return std::round(x); })},
        {"min", {1, Function::ANY, [](Arguments a) { return std::ranges::min(a, {}, &Value::number); }}},
        {"max", {1, Function::ANY, [](Arguments a) { return std::ranges::max(a, {}, &Value::number); }}},
        {"clamp", numeric(clamped)},
        {"lerp", numeric([](double a, double b, double f) { return std::lerp(a, b, f); })},
        {"rand", {1, Function::ANY, fixedRandom}},
        {"ramp", numeric(ramp)},
        {"easeIn", easing([](double t) { return t * t; })},
        {"easeOut", easing([](double t) { return t * (2 - t); })},
        {"easeInOut", easing(easeInOut)},
        {"backOut", easing(backOut)},
        {"elasticOut", easing(elasticOut)},
        {"bounceOut", easing(bounceOut)},
        {"keys", {3, Function::ANY, keys}},
        {"pick", {2, Function::ANY, pick}},
        {"mix", {3, 3, mix}},
        {"starPath", {3, 3, starPath}},
        {"textPath", {2, 2, textPath}},
        {"textWidth", {2, 2, textWidth}},
    };
    return functions;
}

double wrapped(double number, double divisor)
{
    // The result takes the sign of the divisor, unlike that of std::fmod: wrapped(-1, 3) is -1 + 3
    // = 2. A divisor of 0 gives an undefined number, not an error.
    return number - divisor * std::floor(number / divisor);
}

} // namespace plinkaroo
