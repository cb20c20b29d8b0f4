#pragma once

#include "game/objects/Bo.h"

namespace plinkaroo {

/// The points that a bubble has just earned, floating up from it. The world pools these.
class RisingPoints final : public Go {
public:
    PLINKAROO_ENTITY(RisingPoints, 22);

    /// Prepares it for one use, which starts when it is added to the world.
    void setBubble(const Bo& bubble);

    int points = 0;
    PointsKind kind = PointsKind::None;

private:
    void init() override;
    void onTick(double dt) override;
};

} // namespace plinkaroo
