/*
 * Evaluates easing curves by deriving the Out and InOut sides from one ease-in formula per shape.
 */
#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace plinkaroo {

double Ease::operator()(double t) const
{
    // The ends are fixed outright, since the elastic formula may be off by about 0.001 there.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;

    switch (mSide) {
    case Side::In: return easeIn(t);
    case Side::Out: return 1 - easeIn(1 - t);
    case Side::InOut: break;
    }
    // Two half-size copies, the second turned round: with a power of 2, 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    return t < 0.5 ? easeIn(2 * t) / 2 : 1 - easeIn(2 - 2 * t) / 2;
}

double Ease::easeIn(double t) const
{
    switch (mShape) {
    case Shape::Power: return std::pow(t, mAmount);
    case Shape::Back: {
        // A pull of 1.70158 makes the cubic swing back by a tenth.
        const double pull = 17.0158 * mAmount;
        return t * t * ((pull + 1) * t - pull);
    }
    case Shape::Elastic: break;
    }
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * std::numbers::pi / mAmount);
}

} // namespace plinkaroo
