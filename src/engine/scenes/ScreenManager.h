#pragma once

#include "engine/scenes/Scene.h"
#include "engine/scenes/TransitionEffect.h"

#include <deque>
#include <map>

namespace plinkaroo {

/// Owns the scenes: one screen, the child scenes stacked above it, and the persistent ones that wait
/// for their next showing. What the scenes ask for is carried out one thing after the other.
class ScreenManager final : public Entity {
public:
    PLINKAROO_ENTITY(ScreenManager, 7);

    ScreenManager();

    /// Everything the manager shows; and the group "bg" in it, which lies behind every scene.
    Group& root() { return mRoot; }
    Group& backdrop() { return mBackdrop; }

    /// For every opening and closing of a kind of child scene.
    void registerEffect(SceneKind child, std::shared_ptr<TransitionEffect> effect);
    /// For the change from one screen to another.
    void registerEffect(SceneKind from, SceneKind to, std::shared_ptr<TransitionEffect> effect);

    /// Starts the first screen.
    void start(SceneKind screen, Bag keys = {});

    /// The topmost scene that is shown, if any.
    Scene* top() const { return mStack.empty() ? nullptr : mStack.back(); }

private:
    friend Scene;
    friend LoaderScene;

    /// Tried once in every tick until it answers true.
    using Step = std::function<bool()>;

    void onTick(double dt) override;
    void onMessage(Message& message) override;

    void requestPush(Scene& caller, SceneKind kind, Bag keys);
    void requestPop(Scene& scene, Bag result);
    void requestChange(Scene& screen, SceneKind kind, Bag keys);
    bool isUp(SceneKind kind) const;
    void request(Callback plan);
    bool runNextStep();

    void planPush(SceneKind kind, Intent intent);
    void planPop(Scene& scene, Bag result);
    void planChange(SceneKind kind, Intent intent);
    void planPreparation(Scene& scene);
    void planLoading(Scene& scene);
    void planLoader(SceneKind kind);
    void planTransition(Transition transition);
    void then(Callback action);
    void waitUntil(Step condition) { mSteps.push_back(std::move(condition)); }

    Scene& obtain(SceneKind kind, Intent intent);
    TransitionEffect* effectFor(const Transition& transition) const;
    void create(Scene& scene);
    void show(Scene& scene, Entity& parentEntity);
    void activate(Scene& scene);
    void deactivate(Scene& scene);
    void hide(Scene& scene);
    void dropScenesAbove(const Scene& scene);
    void deactivateTop();
    void hideCoveredScenes();

    Group mRoot;
    Group mBackdrop{&mRoot, "bg"};
    std::vector<Scene*> mStack;
    std::map<int, EntityPtr<Scene>> mOffStack;
    std::map<std::pair<int, int>, std::shared_ptr<TransitionEffect>> mEffects;

    std::deque<Callback> mRequests; ///< each plans its steps when its turn comes
    std::vector<Step> mSteps;
    std::vector<ResourceId> mAwaitedAssets;
    bool mLoaderDone = false;
};

} // namespace plinkaroo
