#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// Offers the game's page in the app store, and stays open when the player takes that offer.
class DialogNewVersion final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogNewVersion, 56);

private:
    bool isPersistent() const override { return false; }
    void drawContent() override;
    void onButtonSelect(std::string_view button, bool on) override;
    void onBackButton() override { close(); }
};

} // namespace plinkaroo
