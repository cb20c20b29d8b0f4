#pragma once

#include "engine/Runtime.h"

#include <span>

namespace plinkaroo {

/// The crash page: a sad puppy, an apology, and a button that ends the application. It is drawn without
/// the GPU, and leaves out whatever part of it cannot be drawn.
class CrashInfo final : public Page {
public:
    /// What the page says in one language.
    struct Apology {
        std::string_view language;
        std::string_view title;
        std::string_view message;
    };

    /// One for each language of the game. The first, English, speaks for every other.
    static std::span<const Apology> apologies();

    /// Stops the game and puts the page in its place.
    static void show();

    Image draw(Point windowSize) override;
    void onPress(Vec2 position) override;

private:
    Box mExitButton;
};

} // namespace plinkaroo
