#pragma once

#include "generated/Resources.h"
#include "scene/AbstractScene.h"

#include <array>

namespace plinkaroo {

class ButtonView;
class TextField;

/// A framed window over a dimmed screen. Its content is laid out in the pixels of the window picture,
/// and scaled as a whole.
class AbstractDialog : public AbstractScene {
public:
    PLINKAROO_ENTITY(AbstractDialog, 33);

    /// What every dialog needs.
    static constexpr std::array SHARED_ART{res::DIALOG_FONT_A, res::DIALOG_FONT_B, res::OVERLAY_FONT,
                                           res::BUTTON,        res::BUTTON_L,      res::BUTTON_R,
                                           res::BUTTON_X,      res::DIALOG};

    void fitContent() override;

protected:
    /// Where most dialogs have their headline, and their one button.
    static constexpr Box HEADLINE_BOX = Box::ofSize(71, 230, 502, 102);
    static constexpr Box OK_BOX = Box::ofSize(96, 816, 451, 180);

    /// Adds the dialog's own pictures, texts and buttons, over the window and under the close button.
    virtual void drawContent() = 0;
    virtual bool drawCloseButton() const { return true; }
    /// What drawContent() needs beyond the shared art.
    virtual std::vector<ResourceId> getPictures() const { return {}; }

    /// The texts are fitted into their boxes, and stay centred there when they change.
    TextField& addHeadline(const std::string& text, const Box& box = HEADLINE_BOX);
    TextField& addBody(const std::string& text, const Box& box, bool multiline,
                       std::string_view fieldName = "body");
    ButtonView& addButton(std::string_view button, const Box& box, StringId label);

    /// For a dialog whose buttons are on while it opens: acts now, or as soon as it has opened. A later
    /// action replaces one that is waiting.
    void whenRunning(Callback action);
    void close(Bag result = {});

    void onShow() override;
    void onActivate() override;
    /// Closes with BACK.
    void onBackButton() override;

private:
    std::vector<ResourceId> getRequiredAssets() const final;
    bool isFullSize() const final { return false; }
    void onCreateScene() final;
    Box getWindowBounds() const final;

    void drawWindow();
    void addCloseButton();
    TextField& addText(std::string_view fieldName, const std::string& text, const Box& box, bool multiline);

    SpritePtr mDim;
    Vec2 mWindowSize;
    Callback mWaitingAction;
};

} // namespace plinkaroo
