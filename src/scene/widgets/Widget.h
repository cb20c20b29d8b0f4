#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Group.h"
#include "map/Springs.h"

namespace plinkaroo {

/// What buttons and toggles share: a picture that swells under the pointer, and a short lock after
/// each use. A widget starts visible and switched off.
class Widget : public Entity {
public:
    /// Stretches the picture over a box of the parent group. Labels keep their size.
    void setBounds(const Box& box);

    virtual void set_enabled(bool enabled);
    bool get_enabled() const { return mEnabled; }
    bool isLocked() const { return mLockTime.has_value(); }

    /// The hit area.
    const Sprite& art() const { return mArt; }

protected:
    Widget(Group& parentGroup, const Box& box, ResourceId picture, std::string_view frame = {});

    /// Both come only while the widget is enabled, visible and not locked.
    virtual void onPress(Message& message) = 0;
    virtual void onRelease(Message& message) = 0;

    void onTick(double dt) override;

    bool isUnderPointer() const;
    void springTo(double scale, Ease ease);
    void lock() { mLockTime = 0; }

    Box mRect;
    Group mGroup;
    /// A press has landed on the picture, and no release has come since.
    bool mPressed = false;

private:
    void onMessage(Message& message) final;

    Sprite& mArt;
    bool mEnabled = false;
    std::optional<double> mLockTime;
};

} // namespace plinkaroo
