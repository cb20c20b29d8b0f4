#pragma once

#include "view/hud/Ui.h"

namespace plinkaroo {

/// The HUD as a strip across the window's top, with a matching footer where there is room for one.
class PortraitUi final : public Ui {
public:
    PLINKAROO_ENTITY(PortraitUi, 84);

    PortraitUi() : Ui(Align::Start) {}

    /// Without the bands of the ornaments' lace.
    Box uncovered(Box gameArea) const override;

private:
    /// A bar across the window, with an ornament along the edge that faces the game area.
    struct Strip {
        explicit Strip(Group& parent);
        /// Between the window's edge and the game area's, in whichever order those come.
        void span(double outerY, double innerY, double ornamentScale);
        /// In window pixels, the line up to which the ornament hides the game area, but for slivers.
        double laceEdge() const;

        Group group;
        Sprite& bar;
        Sprite& ornament;
    };

    void arrange() override;
    void arrangeColumns(Box area);

    Strip mHeader{mGroup};
    Strip mFooter{mGroup};
};

} // namespace plinkaroo
