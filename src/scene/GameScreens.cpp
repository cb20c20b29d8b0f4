/*
 * Registers the transition effects with the screen manager and then starts the loading screen.
 * Child scenes have an effect by their own kind, screens by the pair they lead from and to.
 * Registration comes before start(), so that the effects are in place from the first screen on.
 */
#include "scene/GameScreens.h"

#include "engine/scenes/ScreenManager.h"
#include "scene/AllScenes.h"
#include "scene/transitions/ChildTransitions.h"
#include "scene/transitions/ScreenTransitions.h"
#include "scene/widgets/BackButton.h"

namespace plinkaroo {
namespace {

void registerChildEffects(ScreenManager& manager)
{
    manager.registerEffect(sceneKind<OverlayLevelObjective>(), std::make_shared<OverlayMoveIn>());
    manager.registerEffect(sceneKind<OverlayLoading>(), std::make_shared<OverlayFadeIn>());
    manager.registerEffect(sceneKind<OverlayNewStage>(), std::make_shared<OverlayMoveIn>());

    // The dialogs share this one instance, so any state kept in the effect would be common to them
    // all.
    const auto popUp = std::make_shared<DialogTransitionEffect>();
    for (const SceneKind dialog :
         {sceneKind<DialogPause>(), sceneKind<DialogLevelFail>(), sceneKind<DialogLevelPass>(),
          sceneKind<DialogTutorial>(), sceneKind<DialogSettings>(), sceneKind<DialogStageComplete>(),
          sceneKind<DialogGameOver>(), sceneKind<DialogNewVersion>()})
        manager.registerEffect(dialog, popUp);
}

/// One effect for the way from the map to a screen, and one for the way back.
template <typename Effect>
void registerTripFromMap(ScreenManager& manager, SceneKind screen)
{
    // A pair is registered for one direction only, hence the second call with the kinds swapped.
    // Effect must offer FROM_MAP and TO_MAP and a constructor that takes either.
    manager.registerEffect(sceneKind<ScreenMap>(), screen, std::make_shared<Effect>(Effect::FROM_MAP));
    manager.registerEffect(screen, sceneKind<ScreenMap>(), std::make_shared<Effect>(Effect::TO_MAP));
}

} // namespace

void GameScreens::addBackButton(Entity& root)
{
    root.add<BackButton>();
}

void GameScreens::startActivity(ScreenManager& manager)
{
    registerChildEffects(manager);
    registerTripFromMap<ScreenTransitionEffect>(manager, sceneKind<ScreenGame>());
    registerTripFromMap<MapTransitionEffect>(manager, sceneKind<ScreenChangeStage>());
    manager.start(sceneKind<ScreenLoading>());
}

} // namespace plinkaroo
