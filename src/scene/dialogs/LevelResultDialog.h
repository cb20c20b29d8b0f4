#pragma once

#include "app/services/ZorvaneExtension.h"
#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// What the two dialogs that end an attempt share: a headline that names the LEVEL, and an advert,
/// until which their buttons are off. The back key works all along, as the close button does.
class LevelResultDialog : public AbstractDialog, public ZorvaneListener {
public:
    /// Nothing is drawn under the advert.
    void onScreenPresented() override;
    void onScreenDismissed() override;

protected:
    /// `headline` has a place for the level.
    explicit LevelResultDialog(StringId headline) : mHeadlineText(headline) {}

    int level() const { return extras().get<int>(key::LEVEL); }
    /// Asks for the advert, and switches the buttons on a moment later.
    void requestAdvert();

    void drawContent() override;
    void onShow() override;
    void onActivate() override;

private:
    void onDeactivate() override;
    void onBackButton() override { onButtonSelect(btn::CLOSE, true); }

    /// Their look does not change.
    void grayOutButtons(bool off);

    StringId mHeadlineText;
    TextField* mHeadline = nullptr;
};

} // namespace plinkaroo
