/*
 * Carries out what scenes ask for, one step after the other. A request waits in mRequests until no
 * step is left, then runs as a step and plans further steps into mSteps, which onTick() works
 * through. A scene is owned by mOffStack until show() hands it to its parent entity; hide() takes
 * it back or frees it. Steps refer to scenes directly, so a scene has to live until the plan that
 * uses it is through.
 */
#include "engine/scenes/ScreenManager.h"

#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"

#include <algorithm>
#include <iterator>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace plinkaroo {
namespace {

/// Assets that arrive within this many ticks are not worth a loader's coming and going; under a screen's
/// cover, where a loader would be all that moves, within a few more.
constexpr int LOADER_GRACE_TICKS = 6;
constexpr int COVERED_LOADER_GRACE_TICKS = 30;

/// Stands for any scene in the table of effects.
constexpr int ANY_SCENE = 0;

/// The heap keeps the pages of what it frees for what it is asked for next, in each thread's arena. Once a
/// screen has replaced another, most of what the old one held is not asked for again soon.
void giveBackFreePages()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace

ScreenManager::ScreenManager()
{
    becomeLive(ENTITY_TYPE);
}

void ScreenManager::registerEffect(SceneKind child, std::shared_ptr<TransitionEffect> effect)
{
    mEffects[{ANY_SCENE, child.type}] = std::move(effect);
}

void ScreenManager::registerEffect(SceneKind from, SceneKind to, std::shared_ptr<TransitionEffect> effect)
{
    mEffects[{from.type, to.type}] = std::move(effect);
}

// Only a change is looked up by both scenes. A push goes by the scene that arrives and a pop by
// the one that leaves, so both find the one effect registered for that child.
TransitionEffect* ScreenManager::effectFor(const Transition& transition) const
{
    if (!transition.from || !transition.to)
        return nullptr;
    const int from = transition.from->type();
    const int to = transition.to->type();
    const auto found =
        mEffects.find(transition.kind == Transition::Change
                          ? std::pair(from, to)
                          : std::pair(ANY_SCENE, transition.kind == Transition::Push ? to : from));
    return found == mEffects.end() ? nullptr : found->second.get();
}

void ScreenManager::start(SceneKind screen, Bag keys)
{
    live<RenderService>().subscribe(*this, {RenderService::MSG_ON_RESIZE});
    request([this, screen, keys = std::move(keys)] { planChange(screen, {{}, keys}); });
}

void ScreenManager::onMessage(Message& message)
{
    if (message.type != RenderService::MSG_ON_RESIZE)
        return;
    // Covered scenes are told too, since a pop can uncover them without another onShow().
    for (Scene* scene : mStack)
        scene->onResize();
}

// Requests ------------------------------------------------------------------------------------------

void ScreenManager::requestPush(Scene& caller, SceneKind kind, Bag keys)
{
    if (caller.mayAsk() && !isUp(kind))
        request([this, kind, intent = Intent{caller.kind(), std::move(keys)}] { planPush(kind, intent); });
}

void ScreenManager::requestPop(Scene& scene, Bag result)
{
    if (!scene.mayAsk())
        return;
    // A screen is adopted by the manager itself, so it has no parent scene to go back to.
    require(scene.parentScene() != nullptr, "only a child scene can finish");
    // Set now, not when the plan runs, so that a second call in the meantime is refused by
    // mayAsk().
    scene.mClosing = true;
    // The stack is searched by address before mClosing is read, since a dropped scene may have
    // been freed. One that was dropped and shown again has mClosing cleared by show(), and the old
    // request passes it by.
    request([this, &scene, result = std::move(result)] {
        // Something asked for earlier may have dropped it meanwhile.
        if (std::ranges::count(mStack, &scene) > 0 && scene.mClosing)
            planPop(scene, result);
    });
}

void ScreenManager::requestChange(Scene& screen, SceneKind kind, Bag keys)
{
    if (!screen.mayAsk())
        return;
    screen.mClosing = true;
    request([this, kind, intent = Intent{screen.kind(), std::move(keys)}] { planChange(kind, intent); });
}

/// A second tap or timer can ask for a scene that is up already.
bool ScreenManager::isUp(SceneKind kind) const
{
    return std::ranges::any_of(mStack,
                               [&](const Scene* scene) { return scene->kind() == kind && !scene->mClosing; });
}

void ScreenManager::request(Callback plan)
{
    mRequests.push_back(std::move(plan));
    // Comes after the queueing, so that whatever onDeactivate() asks for lines up behind this
    // request.
    deactivateTop();
}

// Plans ---------------------------------------------------------------------------------------------

void ScreenManager::onTick(double /*dt*/)
{
    // Goes on until a step has to wait or nothing is left, so that steps which need no waiting
    // share one tick.
    while (runNextStep()) {
    }
}

bool ScreenManager::runNextStep()
{
    if (mSteps.empty()) {
        if (mRequests.empty())
            return false;
        then(std::move(mRequests.front()));
        mRequests.pop_front();
    }

    // The steps that this one plans come before those that were waiting behind it.
    std::vector<Step> waiting = std::exchange(mSteps, {});
    // The step runs out of `waiting`, so what it plans lands in an empty mSteps and cannot move it
    // while it runs. With A and B waiting, an A that plans X and Y leaves X, Y, B; an A that
    // answers false goes back in front of B.
    const bool isDone = waiting.front()();
    std::move(waiting.begin() + (isDone ? 1 : 0), waiting.end(), std::back_inserter(mSteps));
    return isDone;
}

void ScreenManager::then(Callback action)
{
    waitUntil([action = std::move(action)] {
        action();
        return true;
    });
}

void ScreenManager::planPush(SceneKind kind, Intent intent)
{
    // Two pushes of one kind can both be queued before either is up. The second ends here.
    if (std::ranges::count(mStack, kind, &Scene::kind) > 0)
        return;

    Scene& below = *top();
    // The request deactivated the scene that was on top then, but an earlier plan may have
    // activated this one since.
    deactivate(below);
    Scene& scene = obtain(kind, std::move(intent));
    planPreparation(scene);
    then([&] { show(scene, below); });
    planTransition({Transition::Push, &below, &scene});
    then([&] {
        // Not before the transition is over, since the scene below may still show during it.
        hideCoveredScenes();
        activate(scene);
    });
}

void ScreenManager::planPop(Scene& scene, Bag result)
{
    deactivateTop();
    dropScenesAbove(scene);
    Scene& below = *scene.parentScene();
    // A full-size child had it hidden, and the transition needs to show it.
    below.canvas.visible = true;
    planTransition({Transition::Pop, &scene, &below});
    then([&, result = std::move(result)] {
        // Set before hide(), which may free the scene whose kind is read here, and before
        // activate(), whose hook looks at the intent.
        below.mIntent = {scene.kind(), result};
        hide(scene);
        hideCoveredScenes();
        activate(below);
    });
}

void ScreenManager::planChange(SceneKind kind, Intent intent)
{
    deactivateTop();
    Scene* old = mStack.empty() ? nullptr : mStack.front();
    if (old)
        dropScenesAbove(*old);

    Scene& screen = obtain(kind, std::move(intent));
    planPreparation(screen);
    then([&] { show(screen, *this); });
    planTransition({Transition::Change, old, &screen});
    // `old` is a local pointer and has to be copied, as the step runs after this function has
    // returned. `screen` is a reference to the scene itself and may be captured as one. The old
    // screen stays on the stack until the transition is over.
    then([&, old] {
        if (old)
            hide(*old);
        activate(screen);
        giveBackFreePages();
    });
}

void ScreenManager::planPreparation(Scene& scene)
{
    planLoading(scene);
    then([&] { create(scene); });
    // onCreateScene() may have called setReady(false), which holds the plan here, before show().
    waitUntil([&] { return scene.mReady; });
}

void ScreenManager::planLoading(Scene& scene)
{
    mAwaitedAssets = scene.getRequiredAssets();
    assetRegistry().request(mAwaitedAssets);

    // A loader needs a scene to stand on, so the first screen waits without one.
    const SceneKind loader = top() ? scene.getLoaderClass() : SceneKind{};
    const bool isUnseen = top() && top()->isCovered();
    waitUntil([this, loader, isUnseen, ticksWaited = 0]() mutable {
        const bool isLoaded = assetRegistry().areLoaded(mAwaitedAssets);
        // Where nothing moves on screen, longer frames are not seen.
        assetRegistry().hurried = isUnseen && !isLoaded;
        if (isLoaded)
            return true;
        // With a grace of 6 ticks, six tries answer false and the seventh plans the loader. Its
        // steps go ahead of the create() that is already waiting.
        if (!loader || ++ticksWaited <= (isUnseen ? COVERED_LOADER_GRACE_TICKS : LOADER_GRACE_TICKS))
            return false;
        assetRegistry().hurried = false;
        planLoader(loader);
        return true;
    });
}

/// The scene below stays inactive throughout, and learns nothing of the loader.
void ScreenManager::planLoader(SceneKind kind)
{
    Scene& below = *top();
    Scene& loader = obtain(kind, {});
    // Cleared before the loader's first hook can run. Once it is set, the assets are not checked
    // again, so the loader should look at isWaitingSceneLoaded() first.
    mLoaderDone = false;
    create(loader);
    show(loader, below);
    planTransition({Transition::Push, &below, &loader});
    then([&] { activate(loader); });
    waitUntil([this] { return mLoaderDone; });
    then([&] { deactivate(loader); });
    planTransition({Transition::Pop, &loader, &below});
    then([&] { hide(loader); });
}

void ScreenManager::planTransition(Transition transition)
{
    TransitionEffect* effect = effectFor(transition);
    if (!effect)
        return;

    then([=] { effect->begin(transition); });
    // The clock lives in the step and keeps its state from tick to tick. The end is an exact
    // comparison, so the effect sees t == 1 before end() is called.
    waitUntil([=, clock = Interval{effect->duration(transition)}]() mutable {
        const double t = clock.advance(TimeBase::DT);
        effect->progress(transition, t);
        return t == 1;
    });
    then([=] { effect->end(transition); });
}

// The life of one scene -----------------------------------------------------------------------------

Scene& ScreenManager::obtain(SceneKind kind, Intent intent)
{
    // The scene stays in this map until show(), so the plan can load and create it while it is
    // still out of the entity tree.
    EntityPtr<Scene>& scene = mOffStack[kind.type];
    if (!scene)
        scene = kind.make();
    scene->mKind = kind;
    scene->mIntent = std::move(intent);
    return *scene;
}

void ScreenManager::create(Scene& scene)
{
    if (!std::exchange(scene.mCreated, true))
        scene.onCreateScene();
}

void ScreenManager::show(Scene& scene, Entity& parentEntity)
{
    parentEntity.adopt(std::move(mOffStack.at(scene.type())));
    mStack.push_back(&scene);
    mRoot.append(scene.canvas);
    scene.canvas.visible = true;
    scene.mShown = true;
    scene.mClosing = false;
    // Comes last, so that the hook finds the scene on the stack and may already ask for another.
    scene.onShow();
}

void ScreenManager::activate(Scene& scene)
{
    scene.mActive = true;
    scene.onActivate();
}

void ScreenManager::deactivate(Scene& scene)
{
    // Requests and plans both come through here, so a scene may be deactivated twice; the hook
    // runs once per activation.
    if (std::exchange(scene.mActive, false))
        scene.onDeactivate();
}

void ScreenManager::deactivateTop()
{
    if (Scene* scene = top())
        deactivate(*scene);
}

void ScreenManager::hide(Scene& scene)
{
    // Cleared before the hook, so that whatever onHide() asks for is refused.
    scene.mShown = false;
    scene.onHide();
    scene.canvas.detach();
    // Has to come before free(), or the stack would keep a pointer to a dead scene.
    std::erase(mStack, &scene);

    if (scene.isPersistent()) {
        mOffStack[scene.type()] = scene.parent()->remove(scene);
    } else {
        scene.onDestroyScene();
        scene.free();
    }
}

void ScreenManager::dropScenesAbove(const Scene& scene)
{
    // Goes from the top down, as each scene is owned by the one below it. The given scene must be
    // on the stack, for nothing else ends the loop.
    while (top() != &scene)
        hide(*top());
    hideCoveredScenes();
}

void ScreenManager::hideCoveredScenes()
{
    // Goes from the top down: with a screen, a full-size child and a dialog that is not full-size,
    // the dialog and the child are drawn and the screen is not.
    bool isCovered = false;
    for (auto scene = mStack.rbegin(); scene != mStack.rend(); ++scene) {
        (*scene)->canvas.visible = !isCovered;
        isCovered = isCovered || (*scene)->isFullSize();
    }
}

} // namespace plinkaroo
