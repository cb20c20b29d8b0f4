#pragma once

#include "engine/graphics/Group.h"
#include "engine/text/Text.h"

namespace plinkaroo {

class World;

/// The number of moves left, on a cloud. It takes alarm when they run low, and fades when they are gone.
class MovesCounter {
public:
    MovesCounter();

    /// The count goes in front of whatever is put between the two.
    Sprite& cloud() { return *mCloudSprite; }
    Text& text() { return mMovesText; }

    void tick();
    void draw(int numMoves, Vec2 center, const World& world);
    /// Has the next draw fit the count to the cloud.
    void refit() { mAlignMoves = true; }

    bool isSpent() const { return mNumMoves == 0; }

private:
    bool isLow() const;
    void setCount(int numMoves);
    void fitCount();

    SpritePtr mCloudSprite;
    Text mMovesText;
    /// As shown.
    int mNumMoves = -1;
    bool mAlignMoves = true;
    double mCloudExtraScale = 1;
    /// Ticks into the count's pulse.
    int mPulseTicks = 0;
};

} // namespace plinkaroo
