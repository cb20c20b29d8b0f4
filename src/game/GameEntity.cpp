/*
 * Gives an entity its game and world when it is added below a Game, and takes them back when it is
 * removed or freed. Adding or removing a whole branch does the same for the entities in it.
 */
#include "game/GameEntity.h"

#include "game/Game.h"

namespace plinkaroo {

void GameEntity::onAdd()
{
    Game* found = game ? nullptr : findGame();
    if (!found)
        return;

    attachTo(*found);
    // An init() may have added children that are attached already; the check keeps their init()
    // from running twice.
    forEachDescendant<GameEntity>([found](GameEntity& descendant) {
        if (!descendant.game)
            descendant.attachTo(*found);
    });
}

void GameEntity::onRemove(Entity& /*formerParent*/)
{
    detach();
    forEachDescendant<GameEntity>([](GameEntity& descendant) { descendant.detach(); });
}

void GameEntity::onFree()
{
    game = nullptr;
    world = nullptr;
}

Game* GameEntity::findGame() const
{
    for (Entity* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->type() == Game::ENTITY_TYPE)
            return static_cast<Game*>(ancestor);
    }
    return nullptr;
}

void GameEntity::attachTo(Game& newGame)
{
    game = &newGame;
    world = newGame.world;
    init();
}

void GameEntity::detach()
{
    if (game)
        game->unsubscribe(*this);
    game = nullptr;
    world = nullptr;
}

} // namespace plinkaroo
