#pragma once

#include "view/hud/Ui.h"

namespace plinkaroo {

/// The HUD as one panel to the left of the game area, headed by the level's number.
class LandscapeUi final : public Ui {
public:
    PLINKAROO_ENTITY(LandscapeUi, 83);

    LandscapeUi() : Ui(Align::Center) {}

private:
    void init() override;
    void arrange() override;

    Box panelBox() const;

    /// The panel's own size, in whose units everything on it is placed.
    Vec2 mBoxSize;
    TextField* mTextLevel = nullptr;
};

} // namespace plinkaroo
