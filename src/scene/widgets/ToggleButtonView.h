#pragma once

#include "engine/text/Text.h"
#include "scene/widgets/Widget.h"

namespace plinkaroo {

struct ToggleButtonEvent {
    std::string name;
    /// The state before the flip.
    bool on = false;
};

/// A switch with "on" to the left and "off" to the right, which a tap anywhere on it flips.
class ToggleButtonView final : public Widget {
public:
    PLINKAROO_ENTITY(ToggleButtonView, 36);

    /// To its ancestors, with a ToggleButtonEvent.
    static constexpr int MSG_TOGGLE = 39;

    ToggleButtonView(Group& parentGroup, const Box& box, bool on, std::string_view onLabel,
                     std::string_view offLabel);

    bool isOn() const { return mOn; }

private:
    void onPress(Message& message) override;
    void onRelease(Message& message) override;

    void fitLabel(Text& label, std::string_view text) const;
    void placeLabel(Text& label, double left) const;
    void showState();

    Text mOnLabel;
    Text mOffLabel;
    /// Shades the half that does not apply.
    Sprite& mShadow;
    bool mOn;
};

} // namespace plinkaroo
