#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// The switches for music and effects. They act at once, and are saved when the dialog closes.
class DialogSettings final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogSettings, 44);

private:
    /// So that the toggles start from the saved game each time.
    bool isPersistent() const override { return false; }
    void drawContent() override;
    void onShow() override;
    void onButtonSelect(std::string_view button, bool on) override;
    void onBackButton() override { saveAndClose(); }

    void addOnOffButton(std::string_view button, const Box& box, bool on);
    void toggleEffects();
    void toggleMusic();
    void saveAndClose();
};

} // namespace plinkaroo
