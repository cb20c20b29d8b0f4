#pragma once

#include "engine/Runtime.h"

namespace plinkaroo {

/// The crash page: a sad puppy, an apology, and a button that ends the application. It is drawn without
/// the GPU, and leaves out whatever part of it cannot be drawn.
class CrashInfo final : public Page {
public:
    /// Stops the game and puts the page in its place.
    static void show();

    Image draw(Point windowSize) override;
    void onPress(Vec2 position) override;

private:
    Box mExitButton;
};

} // namespace plinkaroo
