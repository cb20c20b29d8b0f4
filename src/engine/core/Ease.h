#pragma once

namespace plinkaroo {

/// A curve from exactly 0 at t = 0 to exactly 1 at t = 1. A default one is linear.
class Ease {
public:
    constexpr Ease() = default;

    static constexpr Ease powIn(double degree) { return {Shape::Power, Side::In, degree}; }
    static constexpr Ease powOut(double degree) { return {Shape::Power, Side::Out, degree}; }
    static constexpr Ease powInOut(double degree) { return {Shape::Power, Side::InOut, degree}; }

    /// `overshoot` is about the share of the way by which the curve swings past its end.
    static constexpr Ease backIn(double overshoot) { return {Shape::Back, Side::In, overshoot}; }
    static constexpr Ease backOut(double overshoot) { return {Shape::Back, Side::Out, overshoot}; }
    static constexpr Ease backInOut(double overshoot) { return {Shape::Back, Side::InOut, overshoot}; }

    /// Swings round its end with no added amplitude, once in each `period` of the whole time.
    static constexpr Ease elasticOut(double period) { return {Shape::Elastic, Side::Out, period}; }

    double operator()(double t) const;

private:
    enum class Shape { Power, Back, Elastic };
    enum class Side { In, Out, InOut };

    constexpr Ease(Shape shape, Side side, double amount) : mShape(shape), mSide(side), mAmount(amount) {}

    double easeIn(double t) const;

    Shape mShape = Shape::Power;
    Side mSide = Side::In;
    double mAmount = 1;
};

/// The clock of one animation.
struct Interval {
    double duration = 0;
    double elapsed = 0;

    /// Gives the progress from 0 to 1. With no duration that is 1 at once.
    double advance(double dt)
    {
        elapsed += dt;
        return elapsed < duration - SLACK ? elapsed / duration : 1;
    }

    /// Sixty sixtieths add up to a hair under one second, and should count as one.
    static constexpr double SLACK = 1e-9;
};

} // namespace plinkaroo
