#pragma once

#include "board/Config.h"
#include "game/objects/Go.h"

namespace plinkaroo {

class Bo;

/// A bonus target on a stick, which pays its points whenever a falling bubble hits it.
class Bouncer final : public Go {
public:
    PLINKAROO_ENTITY(Bouncer, 23);

    enum class State { Hidden = 0, Appearing = 1, Idle = 2, Bouncing = 3, Disappearing = 4 };

    Bouncer(int place, const Config::Bouncer::Item& item);

    /// Raises and lowers it; neither does anything twice.
    void on();
    void off();
    /// Books the points, and makes them the bubble's own too.
    void hit(double speed, Bo& bubble);

    /// Its place in the order of rising, from 0.
    const int order;
    /// The rest position, in fractions of the field's width and the game area's height.
    const double x;
    const double y;
    const int points;

    State state = State::Hidden;
    /// The stick's lean in degrees.
    double tilt = 0;
    /// The ball's rest position and the stick's foot, in the viewport frame.
    Vec2 target;
    Vec2 anchor;
    /// The speed of the last hit.
    double energy = 0;
    /// Set by each hit, for the renderer to clear.
    bool hitFlag = false;

private:
    void init() override;
    void onMessage(Message& message) override;

    void align();

    bool mActive = false;
    /// Game time of the last hit.
    double mTimeSinceLastBounce = 0;
};

} // namespace plinkaroo
