#pragma once

#include "scene/overlays/AbstractOverlay.h"

namespace plinkaroo {

/// While it shows, a second press of the back key ends the application.
class OverlayExit final : public AbstractOverlay {
public:
    PLINKAROO_ENTITY(OverlayExit, 58);

    OverlayExit() : AbstractOverlay(LIFE) {}

private:
    static constexpr double LIFE = 1.5;

    void onCreateScene() override;
    void onBackButton() override;
};

} // namespace plinkaroo
