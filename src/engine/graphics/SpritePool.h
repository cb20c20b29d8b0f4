#pragma once

#include "engine/graphics/Sprite.h"

#include <vector>

namespace plinkaroo {

/// Keeps the sprites that come back, so that play allocates none.
class SpritePool {
public:
    /// Lets the pool keep up to `capacity` sprites, and fills it with `ready` of them.
    void reserve(int capacity, int ready);

    SpritePtr take();
    /// Sprites that have been taken and not given back.
    int numInUse() const { return mNumInUse; }

private:
    friend ReturnToPool;

    void giveBack(std::unique_ptr<Sprite> sprite);

    std::vector<std::unique_ptr<Sprite>> mSpare;
    size_t mCapacity = 0;
    int mNumInUse = 0;
};

} // namespace plinkaroo
