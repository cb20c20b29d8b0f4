#pragma once

#include "scene/screens/AbstractScreen.h"

namespace plinkaroo {

/// An empty screen between two showings of the map, at which the art of the stage that is left can go.
/// Reads OLD_LEVEL, NEW_LEVEL and TEASE.
class ScreenChangeStage final : public AbstractScreen {
public:
    PLINKAROO_ENTITY(ScreenChangeStage, 55);

private:
    bool isPersistent() const override { return false; }
    void onActivate() override;
};

} // namespace plinkaroo
