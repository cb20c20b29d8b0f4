/*
 * Declares the result dialog for a failed level: it hands its headline text to the base class and
 * adds one picture, and its single button handler decides between a retry and the map.
 */
#pragma once

#include "scene/dialogs/LevelResultDialog.h"

namespace plinkaroo {

/// Reads LEVEL. Closes with RESTART, or with BACK_TO_MAP and LEVEL.
class DialogLevelFail final : public LevelResultDialog {
public:
    PLINKAROO_ENTITY(DialogLevelFail, 41);

    static constexpr std::array PICTURES{res::DIALOG_PRINCESS_LEVEL_FAIL};

    DialogLevelFail() : LevelResultDialog(str::DialogLevelFail_Headline) {}

private:
    std::vector<ResourceId> getPictures() const override { return {PICTURES.begin(), PICTURES.end()}; }
    void drawContent() override;
    void onActivate() override;
    void onButtonSelect(std::string_view button, bool on) override;
};

} // namespace plinkaroo
