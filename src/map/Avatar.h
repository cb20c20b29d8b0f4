#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {

/// Marks the player's place on the map of one stage.
class Avatar final : public Entity {
public:
    PLINKAROO_ENTITY(Avatar, 50);

    Avatar(Group& canvas, int stage);

    void setToLevel(int level);
    /// Walks there from the level before, which must lie in the same stage, and bounces. Calls back
    /// when the bounce is over.
    void moveToLevel(int level, Callback onFinish);

    /// In map pixels.
    Vec2 position() const { return mGroup.position; }
    bool isWalking() const { return mIndex < mSampledPath.size(); }

private:
    void onTick(double dt) override;

    void advance(double distance);
    void tickFootsteps(double dt);
    void arrive();

    Group mGroup;
    Sprite& mSprite;
    int mStageVariation;

    std::vector<Vec2> mSampledPath;
    /// The point of that path which comes next.
    size_t mIndex = 0;
    Callback mOnFinish;

    double mFootStepTime = 0;
    size_t mFootStepCounter = 0;
};

} // namespace plinkaroo
