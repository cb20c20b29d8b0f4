#pragma once

#include "scene/overlays/AbstractOverlay.h"

namespace plinkaroo {

struct Objective;

/// Opens every attempt with the level's number and what it takes to pass, and starts the game's music.
/// Reads LEVEL, META and RESTART.
class OverlayLevelObjective final : public AbstractOverlay {
public:
    PLINKAROO_ENTITY(OverlayLevelObjective, 37);

    OverlayLevelObjective() : AbstractOverlay(LIFE) {}

    /// Empty for a first target that has no name.
    static std::string describe(const Objective& objective);

private:
    static constexpr double LIFE = 3;

    void onCreateScene() override;
    void onShow() override;

    TextField* mTfHead = nullptr;
    TextField* mTfBody = nullptr;
};

} // namespace plinkaroo
