#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// Turns the music down while it shows. Reads LEVEL. Closes with RESUME, with RESTART, or with
/// BACK_TO_MAP and LEVEL.
class DialogPause final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogPause, 40);

private:
    void drawContent() override;
    void onShow() override;
    void onHide() override;
    void onButtonSelect(std::string_view button, bool on) override;
    void onBackButton() override { carryOut(btn::CLOSE); }

    void carryOut(std::string_view button);

    TextField* mHeadline = nullptr;
    /// The keys do not outlast a visit to the settings.
    int mLevel = 0;
};

} // namespace plinkaroo
