#pragma once

#include "engine/assets/AssetRegistry.h"
#include "engine/entity/Entity.h"
#include "engine/entity/TimeBase.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/SpritePool.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Platform.h"
#include "engine/text/Localisation.h"

#include <exception>

namespace plinkaroo {

/// What the window shows once the game itself cannot be drawn any more.
class Page {
public:
    virtual ~Page() = default;

    virtual Image draw(Point windowSize) = 0;
    virtual void onPress(Vec2 position) = 0;
};

/// One run of the application: the main loop, the entity tree and the services that they share.
/// There is one at a time, and the functions below this class reach it from anywhere.
class Runtime {
public:
    Runtime(Platform& host, ByteView pack);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// Runs frames until exit().
    void run();
    /// Waits for the next tick while handling events, runs the ticks that are due, and draws once.
    void frame();
    void exit() { mExiting = true; }
    bool isExiting() const { return mExiting; }

    /// Calls back between two frames.
    void post(Callback callback) { mPosted.push_back(std::move(callback)); }
    /// Runs an action, and hands what it throws to `onUncaughtError`.
    void guard(const Callback& action);
    /// From now on the window shows this page, and nothing else gets events or time.
    void showPage(std::unique_ptr<Page> page);

    /// The top of the entity tree.
    Entity& root() { return *mRoot; }

    Platform& platform;
    TimeBase timeBase;
    Localisation localisation;
    AssetRegistry assetRegistry;
    TextureCache textures;
    Animator animator;
    SpritePool spritePool;

    /// Every event but the keys; and the keys.
    Signal<const Event&> events;
    Signal<KeyEvent&> keyDown;
    /// Without one, an exception leaves frame().
    std::function<void(const std::exception_ptr&)> onUncaughtError;

private:
    bool isIdle() const { return mPage || !timeBase.isRunning(); }
    void waitForTick();
    void dispatch(const Event& event);
    void dispatchKey(int keyCode);
    void deliverResults();
    int runDueTicks();
    void tick();
    void draw();

    EntityPtr<Entity> mRoot;
    std::vector<Callback> mPosted;
    std::unique_ptr<Page> mPage;
    Connection mUploads;
    double mNextTick;
    bool mNeedsRepaint = false;
    bool mMinimised = false;
    bool mExiting = false;
};

Runtime& runtime();

inline Platform& platform()
{
    return runtime().platform;
}

inline TimeBase& timeBase()
{
    return runtime().timeBase;
}

inline AssetRegistry& assetRegistry()
{
    return runtime().assetRegistry;
}

inline TextureCache& textures()
{
    return runtime().textures;
}

/// Gives back an asset's texture and its unpacked data; its next use loads it again.
inline void releaseArt(ResourceId id)
{
    textures().release(id);
    assetRegistry().unload(id);
}

inline Localisation& localisation()
{
    return runtime().localisation;
}

inline std::string translate(StringId key, std::initializer_list<Localisation::Parameter> parameters = {})
{
    return localisation().translate(key, parameters);
}

/// The window in whole pixels.
inline Vec2 windowSize()
{
    return platform().windowSize();
}

inline Box windowBox()
{
    return Box::ofSize({}, windowSize());
}

} // namespace plinkaroo
