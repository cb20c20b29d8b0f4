#pragma once

#include "engine/core/Geometry.h"
#include "game/GameEntity.h"

namespace plinkaroo {

class LayoutManager;
class Sprite;
class Ui;
struct DeviceInfo;

/// The heads-up display of an attempt: score, goal and stars in the layout that suits the window, and
/// the area in which a press pauses the game. The game screen draws the button on that area.
class Hud final : public GameEntity {
public:
    PLINKAROO_ENTITY(Hud, 85);

    Hud() { becomeLive(ENTITY_TYPE); }

    /// Whether the world's `mousePixel` lies in the pause area, edges included.
    bool pickPause() const;
    /// In window pixels. It is up to date when the world's resize message reaches the world's ancestors.
    const Box& getPauseBounds() const { return mPauseBounds; }

    /// What of the game area, in window pixels, the HUD leaves in sight.
    Box uncoveredGameArea() const;

    /// Both are replaced when the orientation changes, so don't keep them.
    Ui& layout() const { return *mUi; }
    const Sprite& getTargetIcon() const;

private:
    void init() override;
    void onMessage(Message& message) override;

    void resize();
    /// Rewrites the pause area for a window of this size, laid out so, on such a device.
    void alignPauseButton(const LayoutManager& layout, Vec2 window, const DeviceInfo& device);
    template <typename Layout>
    void useLayout();
    void celebrateStar(int index);

    Ui* mUi = nullptr;
    Box mPauseBounds;
};

} // namespace plinkaroo
