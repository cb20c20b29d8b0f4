#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Sprite.h"
#include "view/characters/Blinker.h"

namespace plinkaroo {

/// Sits at the foot of the map, and blinks.
class Puppy final : public Entity {
public:
    PLINKAROO_ENTITY(Puppy, 49);

    explicit Puppy(Group& canvas);

private:
    static constexpr double SHORTEST_BLINK = 0.15;

    void onTick(double dt) override;

    SpritePtr mBody;
    SpritePtr mClosedEyes;
    Blinker mBlinker{SHORTEST_BLINK};
};

} // namespace plinkaroo
