#pragma once

#include "app/Plinkaroo.h"

namespace plinkaroo {

/// The way in to the screens: the table of transitions, and the screen that comes first.
class GameScreens final : public Screens {
public:
    void addBackButton(Entity& root) override;
    void startActivity(ScreenManager& manager) override;
};

} // namespace plinkaroo
