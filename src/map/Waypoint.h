#pragma once

#include "engine/graphics/Group.h"
#include "map/MapControl.h"

namespace plinkaroo {

/// The node of one level, with the stars earned there. A tap on an unlocked one asks to play it.
class Waypoint final : public MapControl {
public:
    PLINKAROO_ENTITY(Waypoint, 52);

    /// The plate under the stars comes from the stage's `buttonAtlas`.
    Waypoint(int level, Vec2 position, Group& canvas, ResourceId buttonAtlas);

    /// The entity name of a level's node.
    static std::string nameOf(int level);

    /// Calls back a second after the burst has ended.
    void playSparkleBurstAnimation(Callback onFinish);

    const Sprite& art() const override { return *mSprite; }

private:
    bool leadsAnywhere() const override;
    void onPress() override;
    void onRelease() override;
    void cancelPress() override;
    void onTick(double dt) override;

    Sprite& addCentered(ResourceId atlas, std::string_view frame, Vec2 at = {});
    void addStars(ResourceId buttonAtlas);
    /// A press that has become a drag of the map is no tap.
    void cancelStrayPress();
    void choose();

    int mLevel;
    Group mGroup;
    Sprite* mSprite = nullptr;
    /// Only on the highest unlocked level.
    Sprite* mStreaks = nullptr;
    /// Where the press that is held began.
    std::optional<Point> mPickPos;
    bool mSelected = false;
};

} // namespace plinkaroo
