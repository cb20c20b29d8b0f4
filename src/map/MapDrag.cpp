/*
 * Yields one map step a frame: the lagging distance while pressed, then a velocity that release()
 * averages from the last steps and that decays.
 */
#include "map/MapDrag.h"

#include <numeric>
#include <utility>

namespace plinkaroo {
namespace {

constexpr size_t NUM_STEPS_KEPT = 11;
/// Per frame.
constexpr double FLING_DECAY = 0.9;

} // namespace

void MapDrag::press(Vec2 pointer)
{
    mPressed = true;
    mDragStart = mDragTarget = pointer;
    mVelQue.clear();
    mVel = {};
}

void MapDrag::release()
{
    if (std::exchange(mPressed, false) && !mVelQue.empty())
        mVel = std::accumulate(mVelQue.begin(), mVelQue.end(), Vec2{}) / static_cast<double>(mVelQue.size());
}

Vec2 MapDrag::nextStep()
{
    if (!mPressed)
        return std::exchange(mVel, mVel * FLING_DECAY);

    const Vec2 step = mDragTarget - mDragStart;
    // With the pointer 100 px ahead, the steps are 100, 5, 0.25 and so on, about 105 in all.
    mDragStart += step * CATCH_UP;
    if (mVelQue.size() == NUM_STEPS_KEPT)
        mVelQue.pop_front();
    mVelQue.push_back(step);
    return step;
}

} // namespace plinkaroo
