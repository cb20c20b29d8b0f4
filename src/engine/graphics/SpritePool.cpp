#include "engine/graphics/SpritePool.h"

#include "engine/Runtime.h"

namespace plinkaroo {

void ReturnToPool::operator()(Sprite* sprite) const
{
    runtime().spritePool.giveBack(std::unique_ptr<Sprite>(sprite));
}

void SpritePool::reserve(int capacity, int ready)
{
    mCapacity = capacity;
    mSpare.reserve(mCapacity);
    while (std::ssize(mSpare) < ready)
        mSpare.push_back(std::make_unique<Sprite>());
}

SpritePtr SpritePool::take()
{
    if (mSpare.empty())
        mSpare.push_back(std::make_unique<Sprite>());
    SpritePtr sprite(mSpare.back().release());
    mSpare.pop_back();
    ++mNumInUse;
    return sprite;
}

void SpritePool::giveBack(std::unique_ptr<Sprite> sprite)
{
    --mNumInUse;
    if (mSpare.size() >= mCapacity)
        return;

    // Only the memory is kept: the next user gets a sprite that is as good as new.
    std::destroy_at(sprite.get());
    std::construct_at(sprite.get());
    mSpare.push_back(std::move(sprite));
}

} // namespace plinkaroo
