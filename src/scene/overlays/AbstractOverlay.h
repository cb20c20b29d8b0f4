#pragma once

#include "scene/AbstractScene.h"

namespace plinkaroo {

class TextField;

/// A short notice on the overlay picture. It closes, without a result, when its life is over, at a
/// press anywhere, or at the back key. A press while it opens closes it as soon as it has.
class AbstractOverlay : public AbstractScene {
public:
    PLINKAROO_ENTITY(AbstractOverlay, 32);

    /// Across the screen's overlay bounds, half way up.
    void fitContent() override;

protected:
    /// In seconds from its activation.
    explicit AbstractOverlay(double life) : mLife(life) {}

    /// A centred text in a box of the overlay picture.
    TextField& createTextField(const Box& box, bool multiline = false);
    static void fill(TextField& field, const std::string& text);

    /// Of the overlay picture, which is the content's.
    Vec2 pictureSize() const { return mSprite->size(); }
    /// Scales the content and puts its centre at that of a box.
    void centerIn(const Box& box, double scale);
    void close() { finish(); }

    void onCreateScene() override;
    void onShow() override;
    void onBackButton() override { close(); }

private:
    std::vector<ResourceId> getRequiredAssets() const override;
    bool isFullSize() const override { return false; }
    void onActivate() override;
    void onHide() override;
    void onTick(double dt) override;
    void onMessage(Message& message) override;

    Sprite* mSprite = nullptr;
    double mLife;
    double mPassedTime = 0;
    bool mMarkedClose = false;
};

} // namespace plinkaroo
