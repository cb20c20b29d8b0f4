/*
 * Ties a component to its owning game object when it is added.
 */
#include "game/objects/GoComponent.h"

namespace plinkaroo {

void GoComponent::onAdd()
{
    mGo = dynamic_cast<Go*>(parent());
    require(mGo != nullptr, "a component belongs to a game object");
    mGo->sortChildren();
    GameEntity::onAdd();
}

} // namespace plinkaroo
