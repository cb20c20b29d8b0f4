#pragma once

#include "engine/graphics/Group.h"
#include "view/AnchoredView.h"
#include "view/characters/Blinker.h"

namespace plinkaroo {

/// The princess at the game area's bottom left. She stands and blinks.
class PrincessView : public AnchoredView {
public:
    PLINKAROO_ENTITY(PrincessView, 66);

protected:
    void init() override;
    void onTick(double dt) override;

    /// Stops all clips, and shows her at rest.
    void setIdle();

    /// Stacked in this order over her gown, which never moves.
    SpritePtr mBody;
    SpritePtr mFace;
    SpritePtr mFront;
    /// She blinks only at rest.
    bool mIsIdle = true;

private:
    static constexpr double SHORTEST_BLINK = 0.3;

    void resize() override;
    void playBlinkAnimation();

    Group mGroup;
    Blinker mBlinker{SHORTEST_BLINK};
};

} // namespace plinkaroo
