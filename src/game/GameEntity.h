#pragma once

#include "engine/entity/Entity.h"

namespace plinkaroo {

class Game;
class World;

/// An entity of the play field. It knows its game and world for as long as it hangs below a Game, and
/// loses its subscription to that game when it is taken out.
class GameEntity : public Entity {
public:
    PLINKAROO_ENTITY(GameEntity, 19);

    /// Both are null again as soon as the entity is removed or freed, also in the middle of its own hook.
    Game* game = nullptr;
    World* world = nullptr;

protected:
    /// Runs each time the entity comes to hang below a Game, parents before their children.
    virtual void init() {}

    /// An override of one of these calls the base.
    void onAdd() override;
    void onRemove(Entity& formerParent) override;
    void onFree() override;

private:
    Game* findGame() const;
    void attachTo(Game& newGame);
    void detach();
};

} // namespace plinkaroo
