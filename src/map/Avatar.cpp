/*
 * Walks the player's marker along the sampled path between two neighbouring levels. moveToLevel
 * puts it at the start and loads the path; each tick then moves it by speed times elapsed time and
 * plays footsteps. The index of the next path point doubles as the walking state: once it passes
 * the last point, the marker arrives, bounces and hands its callback to that tween.
 */
#include "map/Avatar.h"

#include "app/SoundManager.h"
#include "board/StageInfo.h"
#include "generated/Resources.h"
#include "map/Scroll.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr double SCALE = 0.5;
/// Map pixels a second.
constexpr double WALKING_SPEED = 75;

constexpr double SECONDS_PER_FOOTSTEP = 0.4;
constexpr std::array FOOTSTEPS{res::AVATAR_STEP_1, res::AVATAR_STEP_2, res::AVATAR_STEP_3, res::AVATAR_STEP_4,
                               res::AVATAR_STEP_5};

constexpr double BOUNCE_FROM = 0.8;
constexpr double BOUNCE_TO = 1.2;
constexpr double BOUNCE_SECONDS = 1.25;
constexpr Ease BOUNCE = Ease::elasticOut(0.25);

} // namespace

Avatar::Avatar(Group& canvas, int stage)
    : mGroup(&canvas),
      mSprite(mGroup.addSprite(res::MAP_ELEMENTS, "avatar")),
      mStageVariation(StageInfo::getStageVariation(stage))
{
    mGroup.setScale(SCALE);
    mSprite.center();
}

void Avatar::setToLevel(int level)
{
    mGroup.position = StageInfo::getWaypointCoordinates(StageInfo::levelToNode(level), mStageVariation);
}

void Avatar::moveToLevel(int level, Callback onFinish)
{
    // The path starts at the previous level's node, so the marker is put there first, wherever it
    // was.
    setToLevel(level - 1);
    mSampledPath = Scroll::sampleSegment(StageInfo::levelToNode(level - 1), mStageVariation);
    mIndex = 0;
    mOnFinish = std::move(onFinish);
}

void Avatar::onTick(double dt)
{
    if (!isWalking())
        return;
    advance(WALKING_SPEED * dt);
    // Asked again because advance may just have used up the path; arrive therefore runs once for a
    // walk.
    if (isWalking())
        tickFootsteps(dt);
    else
        arrive();
}

void Avatar::advance(double distance)
{
    for (; isWalking(); ++mIndex) {
        const Vec2 ahead = mSampledPath[mIndex] - mGroup.position;
        if (glm::length(ahead) >= distance) {
            mGroup.position += normalizeOrZero(ahead) * distance;
            return;
        }
        // Distance left over carries on to the next point, so speed does not depend on how densely
        // the path is sampled. With 10 to go and a point 4 away, 6 remain for the next stretch.
        distance -= glm::length(ahead);
        mGroup.position = mSampledPath[mIndex];
    }
}

void Avatar::tickFootsteps(double dt)
{
    mFootStepTime += dt;
    if (mFootStepTime <= SECONDS_PER_FOOTSTEP)
        return;
    mFootStepTime = 0;
    live<SoundManager>().play(FOOTSTEPS[mFootStepCounter++ % FOOTSTEPS.size()]);
}

void Avatar::arrive()
{
    live<SoundManager>().play(res::AVATAR_ARRIVAL);
    mSprite.setScale(BOUNCE_FROM);
    mSprite.tweenScale({BOUNCE_TO, BOUNCE_SECONDS, BOUNCE, std::exchange(mOnFinish, {})});
}

} // namespace plinkaroo
