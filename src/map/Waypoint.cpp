/*
 * Draws one level's node and decides whether a press on it is a tap. onPress() records where the
 * press began in mPickPos; each tick drops it once the pointer strays, and a release that finds it
 * still set calls choose(). That switches the whole map's input off and sends the level to the
 * ancestors, so a node is chosen once.
 */
#include "map/Waypoint.h"

#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "engine/core/Bag.h"
#include "generated/Resources.h"
#include "map/LevelMap.h"
#include "map/Springs.h"
#include "view/SparkleBurst.h"

namespace plinkaroo {
namespace {

constexpr Vec2 PLATE_CENTER{0, 55};
constexpr std::array<Vec2, SaveGame::MAX_STARS> STARS_ON_PLATE{{{-36, -5}, {1, 4}, {36, -5}}};

constexpr double STREAKS_SCALE = 2;
constexpr double STREAKS_DEGREES_PER_TICK = 0.25;

/// In window pixels.
constexpr double MAX_TAP_TRAVEL = 30;
constexpr double PRESSED_SCALE = 1.2;

constexpr double BURST_SCALE = 0.75;
constexpr double SCALE_AT_BURST = 0.5;
constexpr double SECONDS_AFTER_BURST = 1;

} // namespace

Waypoint::Waypoint(int level, Vec2 position, Group& canvas, ResourceId buttonAtlas)
    : mLevel(level), mGroup(&canvas)
{
    name = nameOf(level);
    mGroup.position = position;

    // Added before the node's own sprite, so that the streaks lie behind it.
    if (level == SaveGame::level) {
        mStreaks = &addCentered(res::MAP_ELEMENTS, "waypoint_streaks");
        mStreaks->setScale(STREAKS_SCALE);
    }
    mSprite = &addCentered(res::MAP_ELEMENTS, "waypoint1");
    addStars(buttonAtlas);
}

std::string Waypoint::nameOf(int level)
{
    return "waypoint_" + std::to_string(level);
}

Sprite& Waypoint::addCentered(ResourceId atlas, std::string_view frame, Vec2 at)
{
    Sprite& sprite = mGroup.addSprite(atlas, frame, at);
    sprite.center();
    return sprite;
}

void Waypoint::addStars(ResourceId buttonAtlas)
{
    const int numStars = SaveGame::stars.at(mLevel);
    if (numStars > 0)
        addCentered(buttonAtlas, "waypoint", PLATE_CENTER);
    // Stars fill the plate from the left: two of them land at (-36, 50) and (1, 59) from the
    // node's centre.
    for (int i = 0; i < numStars; ++i)
        addCentered(res::MAP_ELEMENTS, "map_waypoint_star", PLATE_CENTER + STARS_ON_PLATE.at(i));
}

bool Waypoint::leadsAnywhere() const
{
    // A chosen node counts as leading nowhere, so a later enable() does not switch it on again.
    return mLevel <= SaveGame::level && !mSelected;
}

void Waypoint::onTick(double /*dt*/)
{
    if (mStreaks)
        mStreaks->rotation += STREAKS_DEGREES_PER_TICK;
    cancelStrayPress();
}

void Waypoint::onPress()
{
    if (!isUnderPointer())
        return;
    mPickPos = pointer();
    mGroup.tweenScale({PRESSED_SCALE, SPRING_SECONDS, SOFT_SPRING});
}

void Waypoint::onRelease()
{
    // The pointer may have moved since the last tick, so the press is checked once more before it
    // counts as a tap.
    cancelStrayPress();
    if (mPickPos)
        choose();
}

void Waypoint::cancelStrayPress()
{
    // A dragged map carries the node along under the pointer, so the hit test alone could not tell
    // a drag from a tap; the distance can.
    if (mPickPos && (glm::distance(pointer(), Vec2(*mPickPos)) > MAX_TAP_TRAVEL || !isUnderPointer()))
        cancelPress();
}

void Waypoint::cancelPress()
{
    // disable() also calls this when no press is held, and then the scale must be left alone.
    if (mPickPos)
        mGroup.tweenScale({1, SPRING_SECONDS, SOFT_SPRING});
    mPickPos.reset();
}

void Waypoint::choose()
{
    mSelected = true;
    // This reaches the node itself too and cancels its press with a soft spring, which is why the
    // stiff one is started further down.
    findAncestor<LevelMap>()->disableInput();

    mSprite->setFrame("waypoint_2a");
    Sprite& glow = addCentered(res::MAP_ELEMENTS, "waypoint_2b");
    glow.additive = true;
    glow.sendToBack();
    mGroup.tweenScale({1, SPRING_SECONDS, STIFF_SPRING});
    live<SoundManager>().play(res::BUTTON_CLICK);

    sendToAncestors(LevelMap::MSG_SELECT_WAYPOINT, Bag().set(LevelMap::KEY_LEVEL, mLevel));
}

void Waypoint::playSparkleBurstAnimation(Callback onFinish)
{
    Sprite& burst = mGroup.addSprite(ANI_SPARKLE_BURST.atlas);
    burst.play(ANI_SPARKLE_BURST, [this, next = std::move(onFinish)] { after(SECONDS_AFTER_BURST, next); });
    burst.center();
    burst.setScale(BURST_SCALE);

    // Scales the sprite and not the group, which would shrink the burst as well.
    mSprite->setScale(SCALE_AT_BURST);
    mSprite->tweenScale({1, SPRING_SECONDS, STIFF_SPRING});
    live<SoundManager>().play(res::OBJECTIVE_FULFILLED);
}

} // namespace plinkaroo
