#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// Shown once, when the last of all levels has been passed. Its buttons close it with BACK_TO_MAP.
class DialogGameOver final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogGameOver, 46);

private:
    bool isPersistent() const override { return false; }
    std::vector<ResourceId> getPictures() const override { return {res::DIALOG_GLITTER}; }
    void drawContent() override;
    void onActivate() override;
    void onButtonSelect(std::string_view button, bool on) override;
};

} // namespace plinkaroo
