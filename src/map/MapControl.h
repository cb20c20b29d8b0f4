#pragma once

#include "engine/entity/Entity.h"
#include "engine/graphics/Sprite.h"

namespace plinkaroo {

/// Something on the level map that takes taps. It starts switched off, and does not see a press that a
/// button in front of the map has taken.
class MapControl : public Entity {
public:
    /// Does nothing for a control that leads nowhere.
    void enable();
    /// Also gives up a press that is held.
    void disable();
    bool isEnabled() const { return mEnabled; }

    /// The hit area.
    virtual const Sprite& art() const = 0;

protected:
    virtual bool leadsAnywhere() const = 0;
    virtual void onPress() = 0;
    virtual void onRelease() = 0;
    virtual void cancelPress() = 0;

    static Vec2 pointer();
    bool isUnderPointer() const { return art().hitTest(pointer()); }

private:
    void onMessage(Message& message) final;

    bool mEnabled = false;
};

} // namespace plinkaroo
