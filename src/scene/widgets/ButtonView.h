#pragma once

#include "engine/text/Text.h"
#include "scene/widgets/Widget.h"

namespace plinkaroo {

/// A picture that reports a tap to its ancestors.
class ButtonView final : public Widget {
public:
    PLINKAROO_ENTITY(ButtonView, 34);

    /// With a Bag whose KEY_NAME is the button's entity name, a std::string.
    static constexpr int MSG_SELECT = 38;
    static constexpr std::string_view KEY_NAME = "name";

    ButtonView(Group& parentGroup, const Box& box, ResourceId picture, std::string_view frame = {})
        : Widget(parentGroup, box, picture, frame)
    {}

    /// Centres a text on the button, as large as it fits into that share of the button's size.
    void setLabel(std::string_view text, bool multiline, Vec2 relativeSize, ResourceId font);

    /// Switching it off drops a selection that it is still waiting out.
    void set_enabled(bool enabled) override;
    /// A hidden button takes no input, and forgets a press.
    void setVisible(bool visible);
    bool isVisible() const { return mGroup.visible; }
    /// Brings it to rest at its own size.
    void reset();

    /// Seconds from the release to the report, in which the button springs back.
    double delay = 0.25;

private:
    void onPress(Message& message) override;
    void onRelease(Message& message) override;
    void onTick(double dt) override;

    void select();

    std::optional<Text> mLabel1;
    /// A release at `mTimePress` is waiting out the delay.
    bool mSelected = false;
    double mTimePress = 0;
};

} // namespace plinkaroo
