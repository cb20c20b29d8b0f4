/*
 * Builds one stage's map as child entities on a scaled canvas, and moves that canvas by centring,
 * by a pan or by dragging. Pointer messages only feed the drag; onDraw() applies its step once a
 * frame, while onTick() runs the pan. From teaseInit() until the pan ends, mIsTeasing holds off
 * both the drag and centring. resize() must come before any positioning, because it sets the scale
 * that every position is worked out from.
 */
#include "map/LevelMap.h"

#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "engine/core/Bag.h"
#include "engine/input/InputService.h"
#include "map/Avatar.h"
#include "map/ChangeStageButton.h"
#include "map/Puppy.h"
#include "map/Scroll.h"
#include "map/Waypoint.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkaroo {
namespace {

/// Window pixels a second, on average.
constexpr double TEASE_SPEED = 300;
constexpr Ease TEASE_EASE = Ease::powOut(2);

} // namespace

LevelMap::LevelMap(Group& content, int level, bool advanceAvatar, bool stageCompleted)
    : mStage(StageInfo::levelToStage(level)),
      mAdvanceAvatar(advanceAvatar),
      mStageCompleted(stageCompleted),
      mCanvas(&content)
{}

void LevelMap::onAdd()
{
    const LevelMapAssets assets(mStage);
    assets.allocateTextures();

    // The order of adding sets what covers what: the stage picture goes in first, then the arrows
    // and nodes. The texts are raised above those, but before the avatar and the puppy are added.
    auto& scroll = add<Scroll>(mCanvas, mStage, assets, mAdvanceAvatar);
    add<ChangeStageButton>(mCanvas, ChangeStageButton::PREVIOUS, mStage, assets.mapElements.page);
    add<ChangeStageButton>(mCanvas, ChangeStageButton::NEXT, mStage, assets.mapElements.page);
    addWaypoints(assets.mapElements.page);
    scroll.bringTextsToFront();
    mAvatar = &add<Avatar>(mCanvas, mStage);
    add<Puppy>(mCanvas);

    live<InputService>().subscribe(*this);
}

void LevelMap::addWaypoints(ResourceId buttonAtlas)
{
    for (int node = 0; node < StageInfo::NUM_LEVELS_PER_STAGE; ++node)
        add<Waypoint>(StageInfo::firstLevelOf(mStage) + node, waypointAt(node), mCanvas, buttonAtlas);
}

Vec2 LevelMap::waypointAt(int node) const
{
    return StageInfo::getWaypointCoordinates(node, StageInfo::getStageVariation(mStage));
}

// What the window shows -----------------------------------------------------------------------------

void LevelMap::resize()
{
    // The larger ratio wins, so the map covers the window and overhangs along one axis at most. A
    // 1024 x 768 window gives ratios of 0.5 and 0.75; at 0.75 the map is 1536 x 768 and overhangs
    // by 512 px in x only.
    const Vec2 ratio = windowSize() / Vec2(MAP_SIZE_PX);
    mCanvas.setScale(std::max(ratio.x, ratio.y));
    allowScrolling(true);
    clampMapPosition();
}

Vec2 LevelMap::overhang() const
{
    // The floor of 0 keeps a rounding error on the fitted axis from turning the clamp range in
    // clampMapPosition() upside down.
    return glm::max(Vec2(MAP_SIZE_PX) * mCanvas.scale - windowSize(), 0.0);
}

void LevelMap::clampMapPosition()
{
    // The position is that of the map's top left corner in the window. With an overhang of 512 it
    // may run from -512 (right end showing) to 0 (left end showing).
    mCanvas.position = glm::clamp(mCanvas.position, -overhang(), Vec2{});
}

void LevelMap::centerWaypoint(int level)
{
    if (mIsTeasing)
        return;
    const int node = mStageCompleted ? StageInfo::NUM_LEVELS_PER_STAGE - 1 : StageInfo::levelToNode(level);
    // At scale 0.75 in a window 1024 wide, a node at x = 1000 puts the canvas at 512 - 750 = -238.
    // One at x = 400 would give 212, which is clamped to 0.
    mCanvas.position = windowSize() / 2.0 - waypointAt(node) * mCanvas.scale;
    clampMapPosition();
}

void LevelMap::teaseInit()
{
    mIsTeasing = true;
    mCanvas.position.x = -overhang().x;
}

void LevelMap::tease(Callback onFinish)
{
    // Rounded down to whole seconds: an overhang of 1000 px pans in 3 s, not 3.33.
    mTease = Interval{std::floor(overhang().x / TEASE_SPEED)};
    mOnTeaseFinish = std::move(onFinish);
}

void LevelMap::onTick(double dt)
{
    if (!mTease)
        return;
    const double t = mTease->advance(dt);
    // The overhang is worked out afresh each tick, so a resize during the pan still ends at the
    // left edge. Truncation keeps the map on whole pixels.
    mCanvas.position.x = std::trunc(std::lerp(-overhang().x, 0, TEASE_EASE(t)));
    if (t < 1)
        return;

    // All pan state is cleared before the callback runs, so that the callback may centre the map
    // or start another pan without having it wiped afterwards.
    mTease.reset();
    mIsTeasing = false;
    std::exchange(mOnTeaseFinish, {})();
}

void LevelMap::onDraw()
{
    // A drag that is held through a pan takes the map along once the pan is over.
    if (mEnableScrolling && !mIsTeasing) {
        mCanvas.position += mDrag.nextStep();
        clampMapPosition();
    }
}

// Input ---------------------------------------------------------------------------------------------

void LevelMap::onMessage(Message& message)
{
    const Vec2 pointer = live<InputService>().position();
    switch (message.type) {
    case InputService::MSG_ON_PRESS:
        // Only the press needs a guard: a move without one merely sets a target that the next
        // press() overwrites.
        if (mEnableScrolling && !mAvatarMoving)
            mDrag.press(pointer);
        break;
    case InputService::MSG_ON_MOVE: mDrag.move(pointer); break;
    case InputService::MSG_ON_RELEASE: mDrag.release(); break;
    default: break;
    }
}

void LevelMap::allowScrolling(bool allow)
{
    mEnableScrolling = allow;
    // Drops a held drag and a running glide alike, so neither resumes when scrolling is switched
    // on again.
    if (!allow)
        mDrag = {};
}

void LevelMap::enableInput()
{
    allowScrolling(true);
    forEachChild<MapControl>([](MapControl& control) { control.enable(); });
}

void LevelMap::disableInput()
{
    allowScrolling(false);
    forEachChild<MapControl>([](MapControl& control) { control.disable(); });
}

// The avatar ----------------------------------------------------------------------------------------

void LevelMap::setAvatarToLevel(int level)
{
    mAvatar->setToLevel(level);
}

void LevelMap::hideAvatar()
{
    // Leaves mAvatar null, and setAvatarToLevel() needs it set, so no such call may follow.
    std::exchange(mAvatar, nullptr)->free();
}

void LevelMap::advanceAvatarToLevel(int level)
{
    // The stage's first level cannot be passed here: the node before it belongs to another stage,
    // so the lookup finds nothing and require() fails.
    auto* passed = findChild<Waypoint>(Waypoint::nameOf(level - 1));
    require(passed && mAvatar, "the avatar cannot walk into a stage");

    const auto onArrival = [this, level] {
        mAvatarMoving = false;
        sendToAncestors(MSG_SELECT_WAYPOINT, Bag().set(KEY_LEVEL, level));
    };
    // Set before the burst, so that no new drag begins until the avatar has arrived.
    mAvatarMoving = true;
    passed->playSparkleBurstAnimation([this, level, onArrival] { mAvatar->moveToLevel(level, onArrival); });
}

} // namespace plinkaroo
