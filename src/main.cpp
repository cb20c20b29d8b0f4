#include "app/GameWindow.h"
#include "app/Plinkaroo.h"
#include "app/SingleCopy.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"
#include "scene/GameScreens.h"

#include <cstdlib>
#include <iostream>

namespace plinkaroo {
namespace {

/// Opens the window and plays the game in it until the player leaves.
class PlinkarooMain {
public:
    PlinkarooMain() = delete;

    static int main()
    try {
        if (!SingleCopy::claimDataFolder(GAME_WINDOW, embeddedPack()))
            return EXIT_SUCCESS;
        run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "plinkaroo: " << error.what() << '\n';
        return EXIT_FAILURE;
    }

    /// In the given language, or else the system's.
    static void run(const std::string& locale = {})
    {
        // The window takes longer to open than these to unpack.
        EarlyPictures pictures(embeddedPack());
        SdlPlatform window(GAME_WINDOW);
        GameScreens screens;
        Runtime application(window, embeddedPack());

        application.assetRegistry.adopt(std::move(pictures));
        window.setIcon(application.assetRegistry.data(res::ICON));
        Plinkaroo::run(screens, nullptr, locale);
        application.run();
    }
};

} // namespace
} // namespace plinkaroo

int main()
{
    return plinkaroo::PlinkarooMain::main();
}
