/*
 * Passes a scene's wishes to the one live ScreenManager, which queues a plan for each that it
 * accepts. The two loader calls queue nothing: they read the manager's awaited assets and set its
 * done flag.
 */
#include "engine/scenes/Scene.h"

#include "engine/Runtime.h"
#include "engine/scenes/ScreenManager.h"

namespace plinkaroo {

void Scene::openChild(SceneKind child, Bag keys)
{
    live<ScreenManager>().requestPush(*this, child, std::move(keys));
}

void Scene::finish(Bag result)
{
    live<ScreenManager>().requestPop(*this, std::move(result));
}

void Scene::changeTo(SceneKind screen, Bag keys)
{
    live<ScreenManager>().requestChange(*this, screen, std::move(keys));
}

bool LoaderScene::isWaitingSceneLoaded() const
{
    return assetRegistry().areLoaded(live<ScreenManager>().mAwaitedAssets);
}

void LoaderScene::startWaitingScene()
{
    live<ScreenManager>().mLoaderDone = true;
}

} // namespace plinkaroo
