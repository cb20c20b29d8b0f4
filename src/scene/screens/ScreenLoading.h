#pragma once

#include "scene/screens/AbstractScreen.h"

namespace plinkaroo {

/// The first screen of every run. It shows the logo, offers an update if there is one, and leads a new
/// player straight into the first level and everybody else to the map.
class ScreenLoading final : public AbstractScreen {
public:
    PLINKAROO_ENTITY(ScreenLoading, 31);

    void fitContent() override;

private:
    bool isPersistent() const override { return false; }
    void onCreateScene() override;
    void onActivate() override;
    void onDestroyScene() override;

    void onLoad();
    void showNextScreen();
};

} // namespace plinkaroo
