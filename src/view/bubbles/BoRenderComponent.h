#pragma once

#include "engine/graphics/Sprite.h"
#include "game/Presentation.h"

namespace plinkaroo {

/// Draws a bubble, with the cloud that conceals it, the sparkle of a collectible or a passing shine.
/// An effect changes how the bubble looks through the bubble's own position, scale and alpha.
class BoRenderComponent final : public BubbleRenderer {
public:
    PLINKAROO_ENTITY(BoRenderComponent, 64);

    void playShineAnimation() override;
    void stopShineAnimation() override { mSpriteShine.reset(); }
    void moveSpriteToFront() override;

    /// Empty for a code that has no picture.
    static std::string_view getFrame(int code);

private:
    void init() override;
    void onDraw() override;

    void addOverlay(const Clip& clip, double relativeScale);
    void attach();
    void setCulled(bool culled);
    void showCode(int code);
    void place(Sprite& sprite, double scale) const;

    SpritePtr mSprite;
    SpritePtr mSpriteOverlay;
    SpritePtr mSpriteShine;
    double mSpriteOverlayScale = 1;
    int mCurrentCode = 0;
    /// The sprites enter their layer only when the bubble first comes into view.
    bool mAttached = false;
    bool mCulled = true;
};

} // namespace plinkaroo
