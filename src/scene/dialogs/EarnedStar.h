#pragma once

#include "engine/graphics/Group.h"

namespace plinkaroo {

/// One of the stars over the princess's head. It is hidden until it is revealed.
class EarnedStar {
public:
    /// It stands on `arc`, so many degrees to the left of its top. The star at the very top has the
    /// brightest shine.
    EarnedStar(Group& group, const Circle& arc, double degrees);

    /// Pops up with a flash, and twinkles from then on.
    void reveal();

private:
    void twinkle();

    SpritePtr mStar;
    SpritePtr mFlash;
    SpritePtr mShine;
    bool mIsBright;
};

} // namespace plinkaroo
