#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/core/Bag.h"
#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {

class Scene;
class ScreenManager;

/// A class of scenes, as a value: `sceneKind<DialogPause>()`. A default one is no scene.
struct SceneKind {
    int type = 0;
    EntityPtr<Scene> (*make)() = nullptr;

    explicit operator bool() const { return type != 0; }
    bool operator==(const SceneKind& other) const { return type == other.type; }
};

template <typename T>
SceneKind sceneKind()
{
    return {T::ENTITY_TYPE, []() -> EntityPtr<Scene> { return makeEntity<T>(); }};
}

/// Why a scene is being started or activated.
struct Intent {
    /// The scene that started it, or the child that has just finished above it.
    SceneKind caller;
    /// The keys it was started with, or that child's result.
    Bag extras;

    template <typename T>
    bool isFrom() const
    {
        return caller.type == T::ENTITY_TYPE;
    }
};

/// A screen, a dialog or an overlay on the stack of the ScreenManager. A child scene is a child entity
/// of the scene below it. A persistent scene that is off the stack is out of the entity tree: it does
/// not tick, but keeps its subscriptions and delayed calls.
///
/// The hooks run in this order: getRequiredAssets, onCreateScene (once), onShow, the transition in,
/// onActivate; then onDeactivate and onActivate round each child; then onDeactivate, the transition
/// out, onHide and, unless it is persistent, onDestroyScene. The intent is set before the first.
class Scene : public Entity {
public:
    Scene() { content.fadesAsOne = true; }

    /// The whole scene, and its three layers from back to front. The content fades as one picture.
    Group canvas;
    Group background{&canvas};
    Group content{&canvas};
    Group foreground{&canvas};

    SceneKind kind() const { return mKind; }
    const Intent& intent() const { return mIntent; }
    const Bag& extras() const { return mIntent.extras; }

    /// Active, with nothing above it and no transition under way.
    bool isRunning() const { return mActive; }
    /// From onShow until onHide.
    bool isShown() const { return mShown; }

    Scene* parentScene() const { return dynamic_cast<Scene*>(parent()); }
    Scene* childScene() const { return findChild<Scene>(); }

    /// Each of these three deactivates the running scene at once. The rest happens in the manager's
    /// tick, after everything that was asked for earlier. A scene that is closing, or is not shown,
    /// asks in vain.
    void openChild(SceneKind child, Bag keys = {});
    /// Closes a child scene.
    void finish(Bag result = {});
    /// Replaces this screen, and drops whatever lies above it.
    void changeTo(SceneKind screen, Bag keys = {});

protected:
    virtual std::vector<ResourceId> getRequiredAssets() const { return {}; }
    /// Shown while the required assets load. Without one the manager just waits.
    virtual SceneKind getLoaderClass() const { return {}; }
    virtual bool isPersistent() const { return true; }
    /// A scene that is not lets those below it be drawn.
    virtual bool isFullSize() const { return true; }
    /// Nothing of it shows, and nothing on screen moves: what it waits for may take whole frames.
    virtual bool isCovered() const { return false; }

    virtual void onCreateScene() {}
    virtual void onShow() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onHide() {}
    virtual void onDestroyScene() {}
    /// The window's size changed while the scene is shown.
    virtual void onResize() {}

    /// From onCreateScene: holds onShow back until setReady(true).
    void setReady(bool ready) { mReady = ready; }

private:
    friend ScreenManager;

    bool mayAsk() const { return mShown && !mClosing; }

    SceneKind mKind;
    Intent mIntent;
    bool mCreated = false;
    bool mReady = true;
    bool mShown = false;
    bool mActive = false;
    bool mClosing = false;
};

/// Stands above the topmost scene while another waits for its required assets.
class LoaderScene : public Scene {
protected:
    bool isWaitingSceneLoaded() const;
    /// Closes the loader, after which the waiting scene starts.
    void startWaitingScene();
};

} // namespace plinkaroo
