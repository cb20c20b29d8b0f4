#pragma once

#include "scene/dialogs/AbstractDialog.h"

namespace plinkaroo {

/// Celebrates a stage whose last level has been passed for the first time. Reads STAGE.
class DialogStageComplete final : public AbstractDialog {
public:
    PLINKAROO_ENTITY(DialogStageComplete, 45);

private:
    bool isPersistent() const override { return false; }
    std::vector<ResourceId> getPictures() const override;
    void drawContent() override;
    void onActivate() override;
    void onDestroyScene() override;
    void onButtonSelect(std::string_view /*button*/, bool /*on*/) override { close(); }
    void onBackButton() override { close(); }
};

} // namespace plinkaroo
