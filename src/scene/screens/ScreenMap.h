#pragma once

#include "scene/screens/AbstractScreen.h"
#include "scene/screens/MapHud.h"

namespace plinkaroo {

class LevelMap;

/// Shows one stage of the level map, and is the hub of the player's routes: into a level, to another
/// stage, and on from a level that has just been passed. Reads LEVEL, TEASE and the keys of a pass.
class ScreenMap final : public AbstractScreen {
public:
    PLINKAROO_ENTITY(ScreenMap, 47);

    void fitContent() override;

    /// The level whose stage is shown.
    int currentLevel = 1;
    /// The player has come from passing that stage's last level.
    bool stageCompleted = false;

private:
    std::vector<ResourceId> getRequiredAssets() const override;
    void onCreateScene() override;
    void onShow() override;
    void onActivate() override;
    void onDeactivate() override;
    void onHide() override;
    void onResize() override;
    void onMessage(Message& message) override;
    void onButtonSelect(std::string_view button, bool on) override;
    void onBackButton() override;

    int levelToShow() const;
    int currentStage() const;
    bool isOnFurthestStage() const;
    /// Nothing lies above the screen, and it is not on its way to a level.
    bool isBrowsing() const;

    void drawLevelMap();
    void freeLevelMap();
    void startMusic();

    void announceStage();
    void leaveCompletedStage();
    void celebrateLastLevel();
    void changeStage(int direction);
    void playLevel(int level);

    std::optional<MapHud> mHud;
    /// Made anew for each showing, and gone once the way to a level has covered it.
    LevelMap* mLevelMap = nullptr;
    /// In this showing the avatar walks to the level just unlocked; a level has been chosen; the pan
    /// over a new stage is under way.
    bool mAdvanceAvatar = false;
    bool mWaypointSelected = false;
    bool mTeasing = false;
};

} // namespace plinkaroo
