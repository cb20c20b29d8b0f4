#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"

namespace plinkaroo {

class ButtonView;
class TextField;

/// What lies over the level map: the player's share of all stars, the settings button, and a row of
/// ornaments along the top and the bottom of the window.
class MapHud {
public:
    /// Draws into the screen's content, and adds its text and its button to the screen's children.
    MapHud(Entity& screen, Group& content);

    /// Lays it out for the window, in front of whatever else is in the content.
    void fit();

    ButtonView& settingsButton() { return mSettingsButton; }

    /// From 0 to 100; at least 1 once the first level has a star.
    static int starPercentage();

private:
    /// A strip stretched between a corner and its mirror image.
    struct OrnamentRow {
        OrnamentRow(Group& group, std::string_view stripFrame, std::string_view cornerFrame);

        /// `edge` is 0 for the window's top and 1 for its bottom.
        void align(double scale, double edge);

        Sprite& strip;
        Sprite& left;
        Sprite& right;
    };

    /// The steps of fit(), in its order.
    void alignOrnament();
    void alignHud();
    void updateStats();

    Group mHud;
    Sprite& mStarIcon;
    TextField& mStarText;
    ButtonView& mSettingsButton;
    OrnamentRow mTop;
    OrnamentRow mBottom;
};

} // namespace plinkaroo
