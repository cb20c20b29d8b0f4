#include "app/GameWindow.h"
#include "app/Plinkaroo.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"
#include "scene/GameScreens.h"

#include <cstdlib>
#include <iostream>

int main()
try {
    using namespace plinkaroo;

    SdlPlatform window(GAME_WINDOW);
    GameScreens screens;
    Runtime application(window, embeddedPack());

    window.setIcon(application.assetRegistry.data(res::ICON));
    Plinkaroo::run(screens);
    application.run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "plinkaroo: " << error.what() << '\n';
    return EXIT_FAILURE;
}
