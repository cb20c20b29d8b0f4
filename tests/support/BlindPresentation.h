#pragma once

#include "game/Presentation.h"

namespace plinkaroo {

/// Draws nothing, but its effects and its result banner take as long as the real ones.
class BlindPresentation : public Presentation {
public:
    /// A square in the window's top left corner.
    static constexpr Box PAUSE_AREA{0, 0, 40, 40};

    class Renderer final : public BubbleRenderer {
    public:
        int numShines = 0;

        void playShineAnimation() override { ++numShines; }
        void stopShineAnimation() override {}
        void moveSpriteToFront() override {}
    };

    void addBackdrop(World& /*world*/) override {}
    void addForeground(World& /*world*/) override {}
    void addHud(World& /*world*/) override {}

    BubbleRenderer& addRenderer(Bo& bubble) override;
    void addRenderer(Bouncer& /*bouncer*/) override {}
    void addRenderer(RisingPoints& points) override;

    void addPopEffect(Bo& bubble) override;
    void addBlastEffect(Bo& bubble) override;
    void addCollectEffect(Bo& bubble) override;
    void playDebris(Bo& bubble) override;

    void showBigMatchMessage(World& /*world*/, int /*size*/) override {}
    void showGameOverMessage(World& world) override;

    bool pickPause(const World& world) const override;
};

} // namespace plinkaroo
