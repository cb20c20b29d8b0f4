#pragma once

#include "engine/core/Geometry.h"
#include "engine/entity/Entity.h"

namespace plinkaroo {

/// Divides the window into the game area and one or two HUD areas, in window pixels.
class LayoutManager final : public Entity {
public:
    PLINKAROO_ENTITY(LayoutManager, 59);

    /// Shares of the window's height: the top strip, and the thinnest footer that is kept.
    static constexpr double MIN_UI_RATIO_PORTRAIT = 0.08;
    static constexpr double MAX_UI_RATIO_PORTRAIT = 0.08;
    static constexpr double MIN_HUD_FOOTER_RATIO_PORTRAIT = 0.03;
    /// Shares of its width: the thinnest side margin that is kept, and the room beside the game area
    /// that it takes for one pillar, for two unequal ones and for two equal ones.
    static constexpr double MIN_PILLAR_RATIO = 0.03;
    static constexpr double MIN_HUD_RATIO_LANDSCAPE = 0.2;
    static constexpr double MIN_HUD_RATIO_SINGLE_PILLAR = 0.3;
    static constexpr double MIN_HUD_RATIO_DUAL_PILLARS_ASSYMETRIC = 0.4;

    LayoutManager() { becomeLive(ENTITY_TYPE); }

    /// `aspect` is the game area's width to its height.
    void compute(const Box& window, double aspect, bool forcePortrait = false);

    /// Always the same box, so a reference to it follows every layout.
    const Box& get_gameArea() const { return mGameArea; }
    /// The top strip, or the left pillar.
    Box get_hudArea1() const { return mUi1; }
    /// The footer, or the right pillar.
    std::optional<Box> get_hudArea2() const { return mUi2; }

    bool isPortrait = false;

private:
    void computePortrait(const Box& window, double aspect);
    void computeLandscape(const Box& window, double gameWidth, double spare);

    Box mGameArea;
    Box mUi1;
    std::optional<Box> mUi2;
};

} // namespace plinkaroo
