#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"
#include "map/MapDrag.h"
#include "map/Scroll.h"

#include <optional>

namespace plinkaroo {

class Avatar;

/// One stage of the map on a canvas that always covers the window, and scrolls along whichever axis
/// overhangs it. It starts with all of its input off, and tells its ancestors what the player chooses.
class LevelMap final : public Entity {
public:
    PLINKAROO_ENTITY(LevelMap, 53);

    /// In map pixels, the units of everything on the map.
    static constexpr int MAP_HEIGHT_PX = 1024;
    /// The whole map, which is one stage picture.
    static constexpr Point MAP_SIZE_PX{Scroll::TEXTURE_SIZE, MAP_HEIGHT_PX};

    /// With a Bag whose KEY_DIRECTION is -1 or +1.
    static constexpr int MSG_SELECT_CHANGE_STAGE_BUTTON = 40;
    static constexpr std::string_view KEY_DIRECTION = "direction";
    /// With a Bag whose KEY_LEVEL is the level to play.
    static constexpr int MSG_SELECT_WAYPOINT = 41;
    static constexpr std::string_view KEY_LEVEL = "level";

    /// Shows the stage of `level` in `content`, which is in window pixels. `advanceAvatar` announces a
    /// walk to the highest unlocked level.
    LevelMap(Group& content, int level, bool advanceAvatar, bool stageCompleted);

    /// Fits the map to the window, and switches scrolling on.
    void resize();
    /// As near to the window's centre as it can go; on a completed stage, the last node instead. Does
    /// nothing during a pan.
    void centerWaypoint(int level);

    /// The first jumps to the map's right end, and holds it there; the second pans to its left end.
    void teaseInit();
    void tease(Callback onFinish);

    /// Scrolling, the nodes and the arrows.
    void enableInput();
    void disableInput();
    void allowScrolling(bool allow);

    void setAvatarToLevel(int level);
    /// For good.
    void hideAvatar();
    /// Celebrates the level before, which must lie in this stage, walks on, and asks to play `level`.
    void advanceAvatarToLevel(int level);

    const Group& canvas() const { return mCanvas; }

private:
    void onAdd() override;
    void onTick(double dt) override;
    void onDraw() override;
    void onMessage(Message& message) override;

    void addWaypoints(ResourceId buttonAtlas);
    Vec2 waypointAt(int node) const;
    /// How much larger than the window the map is.
    Vec2 overhang() const;
    /// Moves the map as little as keeps the window covered.
    void clampMapPosition();

    int mStage;
    bool mAdvanceAvatar;
    bool mStageCompleted;
    Group mCanvas;
    Avatar* mAvatar = nullptr;

    MapDrag mDrag;
    bool mEnableScrolling = false;
    bool mAvatarMoving = false;

    /// From teaseInit() on; the clock runs from tease() on.
    bool mIsTeasing = false;
    std::optional<Interval> mTease;
    Callback mOnTeaseFinish;
};

} // namespace plinkaroo
