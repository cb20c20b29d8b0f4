#pragma once

#include "engine/entity/Observable.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {

struct Event;

/// Draws the scene graph into the window, and tells its subscribers what happens to the window.
class RenderService final : public Observable {
public:
    PLINKAROO_ENTITY(RenderService, 5);

    static constexpr int MSG_ON_RESIZE = 8;
    static constexpr int MSG_ON_ACTIVATE = 9;
    static constexpr int MSG_ON_DEACTIVATE = 10;
    static constexpr int MSG_ON_ENTER_FULLSCREEN = 11;
    static constexpr int MSG_ON_LEAVE_FULLSCREEN = 12;

    RenderService();

    /// Calls back between two frames, once the service can draw.
    void init(Callback onReady);

    /// What is drawn, in window pixels; and what is drawn over all of that.
    Group& scene() { return mScene; }
    Group& overlay() { return mOverlay; }

    /// Nothing is drawn between these two; the game goes on.
    void sleep() { mAsleep = true; }
    void wake() { mAsleep = false; }
    bool isAsleep() const { return mAsleep; }

    /// Draws and shows one frame now. The main loop does so after each draw pass.
    void present();
    /// The first half of that: the sprite batches of the scene as it is.
    const DrawList& buildFrame();

    /// Shows where nothing is drawn.
    Color windowColor = BLACK;

private:
    void onEvent(const Event& event);

    Group mScene;
    Group mOverlay;
    DrawList mFrame;
    Connection mEvents;
    bool mAsleep = false;
};

} // namespace plinkaroo
