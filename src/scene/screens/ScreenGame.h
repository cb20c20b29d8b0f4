#pragma once

#include "scene/screens/AbstractScreen.h"
#include "view/Views.h"

namespace plinkaroo {

class ButtonView;
class Game;

/// The screen on which every level is played. It owns the Game, frames each attempt with overlays and
/// dialogs, and turns their results into the next step. Reads START, MAP and LEVEL.
///
/// The game is paused exactly while the pause dialog is open, and gets the pointer only while nothing
/// lies above the screen.
class ScreenGame final : public AbstractScreen {
public:
    PLINKAROO_ENTITY(ScreenGame, 54);

    /// The game lays itself out, in window pixels.
    void fitContent() override {}
    Box getDialogBounds() const override;
    Box getOverlayBounds() const override;

private:
    std::vector<ResourceId> getRequiredAssets() const override;
    void onCreateScene() override;
    void onShow() override;
    void onActivate() override;
    void onDeactivate() override;
    void onHide() override;
    void onMessage(Message& message) override;
    void onButtonSelect(std::string_view button, bool on) override;
    void onBackButton() override;

    bool isFirstRun() const;
    void startMusicOnArrival();
    void onPlayFieldResized();

    void initGame();
    void announceObjective(Bag keys = {});
    void showTutorialOrPlay();
    void beginPlay();
    void resumePlay();
    void restartLevel();
    /// For the dialog that the attempt's result opens.
    void readyResultDialog() const;
    void returnToMap();
    void enableMouseEvents(bool enabled);
    /// A hidden button ignores the pointer.
    void showPauseButton();
    void hidePauseButton();

    Views mViews;
    Game* mGame = nullptr;
    ButtonView* mPauseButton = nullptr;
    Connection mMusicArrival;
    int mCurrentLevel = -1;
    /// From a restart until the next level comes from the map.
    bool mSkipTutorial = false;
};

} // namespace plinkaroo
