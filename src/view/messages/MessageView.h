#pragma once

#include "engine/graphics/Group.h"
#include "view/AnchoredView.h"

namespace plinkaroo {

/// A banner that swells up in the middle of the game area, drifts upward for a while, and frees itself.
class MessageView : public AnchoredView {
protected:
    struct Style {
        /// As a share of the game area's.
        double width;
        double startScale;
        /// In seconds: how long it takes to appear, and when it begins to fade.
        double entrance;
        double lifetime;
    };

    /// For init(). The frame is one of the message atlas.
    void show(std::string_view frame, ResourceId sound, const Style& style);
    /// When it has faded.
    virtual void onHide() { free(); }

private:
    void onTick(double dt) override;
    void resize() override;

    Group mGroup;
    SpritePtr mSprite;
    double mTimeLeft = 0;
};

/// Praises a shot that affected many bubbles, in writing and aloud.
class BigMatchMessageView final : public MessageView {
public:
    PLINKAROO_ENTITY(BigMatchMessageView, 87);

    /// From 1 to 3.
    explicit BigMatchMessageView(int size) : mSize(size) {}

private:
    void init() override;

    int mSize;
};

/// Tells the level's result. The game waits until it has faded.
class GameOverMessageView final : public MessageView {
public:
    PLINKAROO_ENTITY(GameOverMessageView, 93);

private:
    void init() override;
    void onHide() override;

    std::string_view resultFrame() const;
};

} // namespace plinkaroo
