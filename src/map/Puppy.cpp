/*
 * Lays a closed-eyes sprite over the body and toggles it with the blinker.
 */
#include "map/Puppy.h"

#include "generated/Resources.h"
#include "map/LevelMap.h"

namespace plinkaroo {
namespace {

constexpr double LEFT = 460;

} // namespace

Puppy::Puppy(Group& canvas)
    : mBody(makeSprite(&canvas, res::MAP_PUPPY, "puppy_1")),
      mClosedEyes(makeSprite(&canvas, res::MAP_PUPPY, "puppy_2"))
{
    // Both share one corner, so the eyes fit the face. A body 200 high would sit at y = 824.
    mBody->position = mClosedEyes->position = {LEFT, LevelMap::MAP_HEIGHT_PX - mBody->size().y};
    mClosedEyes->visible = false;
}

void Puppy::onTick(double dt)
{
    if (mBlinker.advance(dt))
        mClosedEyes->visible = mBlinker.isClosed();
}

} // namespace plinkaroo
