#pragma once

#include "map/MapControl.h"

namespace plinkaroo {

/// The arrow to a neighbouring stage, hidden when the player cannot go there. A release over it asks
/// for that stage, wherever on the map the press began.
class ChangeStageButton final : public MapControl {
public:
    PLINKAROO_ENTITY(ChangeStageButton, 51);

    static constexpr int PREVIOUS = -1;
    static constexpr int NEXT = 1;

    /// Its entity name is "prev" or "next". `stage` is the one that is shown.
    ChangeStageButton(Group& canvas, int direction, int stage, ResourceId buttonAtlas);

    const Sprite& art() const override { return *mArrow; }

private:
    bool leadsAnywhere() const override { return mArrow->visible; }
    void onPress() override;
    void onRelease() override;
    void cancelPress() override { mPressed = mPointerDown = false; }
    void onTick(double dt) override;

    int mDirection;
    SpritePtr mArrow;
    SpritePtr mHighlight;
    /// A press is held that began on the arrow; and one that began anywhere while the arrow was on.
    bool mPressed = false;
    bool mPointerDown = false;
};

} // namespace plinkaroo
