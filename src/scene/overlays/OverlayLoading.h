#pragma once

#include "engine/scenes/Scene.h"

namespace plinkaroo {

/// A spinner in the window's bottom right corner, while the next scene's assets load.
class OverlayLoading final : public LoaderScene {
public:
    PLINKAROO_ENTITY(OverlayLoading, 38);

private:
    bool isFullSize() const override { return false; }
    void onCreateScene() override;
    void onShow() override { fitContent(); }
    void onResize() override { fitContent(); }
    void onTick(double dt) override;

    void fitContent();

    Sprite* mSprite = nullptr;
};

} // namespace plinkaroo
