#pragma once

#include "scene/overlays/AbstractOverlay.h"

namespace plinkaroo {

/// Names the stage that the map has just entered. Reads STAGE.
class OverlayNewStage final : public AbstractOverlay {
public:
    PLINKAROO_ENTITY(OverlayNewStage, 39);

    OverlayNewStage() : AbstractOverlay(LIFE) {}

    /// Small enough to leave most of the new stage in view.
    void fitContent() override;

private:
    static constexpr double LIFE = 1.5;

    void onCreateScene() override;
    void onShow() override;

    TextField* mTfHead = nullptr;
    TextField* mTfBody = nullptr;
};

} // namespace plinkaroo
