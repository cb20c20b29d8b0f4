#pragma once

#include "engine/entity/Entity.h"
#include "engine/text/Text.h"

#include <optional>

namespace plinkaroo {

/// A small label in the bottom-left corner, over everything else. It shows once its font has arrived,
/// and frees itself ten seconds later.
class VersionView final : public Entity {
public:
    PLINKAROO_ENTITY(VersionView, 17);

    VersionView() { becomeLive(ENTITY_TYPE); }

    void set_text(std::string text);
    const std::string& get_text() const { return mText; }

private:
    void onAdd() override;
    void onTick(double dt) override;
    void onDraw() override;
    void show();

    std::string mText;
    bool mTextUpdated = false;
    Vec2 mSize;
    double mPassedTime = 0;
    std::optional<Text> mSpriteText;
    Connection mFontArrival;
};

} // namespace plinkaroo
