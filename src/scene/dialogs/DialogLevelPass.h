#pragma once

#include "scene/dialogs/EarnedStar.h"
#include "scene/dialogs/LevelResultDialog.h"

#include <list>

namespace plinkaroo {

/// Celebrates a passed level and books it in the saved game. Reads LEVEL, NUM_STARS_EARNED and SCORE.
/// Closes with BACK_TO_MAP, LEVEL_PASS, either FIRST_PASS or SECOND_TRY and LEVEL, and STAGE_COMPLETE
/// after a stage's last level.
class DialogLevelPass final : public LevelResultDialog {
public:
    PLINKAROO_ENTITY(DialogLevelPass, 42);

    static constexpr std::array PICTURES{res::DIALOG_PRINCESS_LEVEL_PASS, res::STAR, res::STAR_SHINE,
                                         res::DIALOG_GLITTER};

    DialogLevelPass() : LevelResultDialog(str::DialogLevelPass_Headline) {}

private:
    std::vector<ResourceId> getPictures() const override { return {PICTURES.begin(), PICTURES.end()}; }
    void drawContent() override;
    void onShow() override;
    void onActivate() override;
    void onHide() override;
    void onButtonSelect(std::string_view button, bool on) override;

    int numStars() const { return extras().get<int>(key::NUM_STARS_EARNED); }
    int score() const { return extras().get<int>(key::SCORE); }
    void recordPass();
    void createStars();
    /// So many degrees to the left of the top of the arc over the princess's head.
    void createStar(double degrees);
    Bag result() const;

    Sprite* mGlitter = nullptr;
    Sprite* mGirl = nullptr;
    TextField* mScore = nullptr;
    /// From left to right. Their tweens point at them, so they must not move.
    std::list<EarnedStar> mStars;
    bool mPassFirstTime = false;
};

} // namespace plinkaroo
