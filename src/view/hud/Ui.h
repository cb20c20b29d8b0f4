#pragma once

#include "game/GameEntity.h"
#include "view/TextField.h"
#include "view/hud/ProgressBar.h"

namespace plinkaroo {

/// What both layouts of the HUD show: the progress bar, the score, and the goal with its icon. The two
/// texts share one font size, which only shrinks until the next resize().
class Ui : public GameEntity {
public:
    PLINKAROO_ENTITY(Ui, 82);

    /// Lays everything out for the window as it is now.
    void resize();
    void updateScore();
    void updateGoal();

    /// What of the game area, in window pixels, nothing of the layout covers.
    virtual Box uncovered(Box gameArea) const { return gameArea; }

    ProgressBar& progressBar() { return *mProgressBar; }
    const Sprite& getTargetIcon() const { return *mIcon; }
    const TextField& scoreText() const { return *mTextScore; }
    const TextField& goalText() const { return *mTextGoals; }

protected:
    /// Across, for both texts in their boxes.
    explicit Ui(Align textAlign) : mTextAlign(textAlign) {}

    /// Puts all of the above over what the layout has added to `mGroup`. An override calls it.
    void init() override;
    /// Places them, and the layout's own sprites.
    virtual void arrange() = 0;
    void addProgressBar();
    void addIcon();
    /// Both texts in their boxes: across as the layout says, and centred down.
    void alignText();

    Group mGroup;
    std::optional<ProgressBar> mProgressBar;
    SpritePtr mIcon;
    TextField* mTextScore = nullptr;
    TextField* mTextGoals = nullptr;

private:
    bool countsTargets() const;
    std::string_view getIconFrame() const;
    void prefitText();
    void refitOnOverflow(TextField& field);
    void shareFontSize();

    Align mTextAlign;
};

} // namespace plinkaroo
