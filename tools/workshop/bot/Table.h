#pragma once

#include "app/Plinkaroo.h"
#include "engine/Runtime.h"
#include "engine/graphics/Group.h"
#include "engine/platform/HeadlessPlatform.h"
#include "view/Views.h"
#include "workshop/bot/Bot.h"

namespace plinkaroo {

/// How an attempt went.
struct Attempt {
    bool won = false;
    /// It was lost although the objective was met.
    bool shortOfScore = false;
    int movesUsed = 0;
    /// When the level was decided: the score with the last shot's points, and the game time.
    int scoreWhenDecided = 0;
    double seconds = 0;
    /// When the attempt was left.
    int score = 0;
    int stars = 0;
    /// Of the bubbles that the level's picture begins with, the share that still hang in their cells
    /// after the first Table::NUM_FIRST_SHOTS shots.
    double pictureStanding = 1;
};

/// The real application with its play field and views, but no screens, on a device in memory. It holds
/// the process's one Runtime, so more cores take more processes.
class Table final : private Screens {
public:
    /// Those after which Attempt::pictureStanding is taken.
    static constexpr int NUM_FIRST_SHOTS = 3;

    enum class Until {
        Decided,
        /// With the final drop and the rain of the moves left, which add to the score.
        Result,
    };

    /// It starts with the game's own level file; LevelBytes::setLevelFile() puts in another.
    explicit Table(const HeadlessPlatform::Options& options = {});
    ~Table() override;

    /// A first attempt, ready for input. The same level, seed and input give the same game.
    Game& start(int level, int seed);
    void frame() { mRuntime.frame(); }

    /// Lets the bot play a whole attempt. One that never ends is an Error. The rows of the grid from
    /// `firstPictureRow` down are the level's picture.
    Attempt play(int level, int seed, const Skill& skill, Until until = Until::Result,
                 int firstPictureRow = 0);

    HeadlessPlatform device;

private:
    void addBackButton(Entity& /*root*/) override {}
    void startActivity(ScreenManager& /*manager*/) override { mStarted = true; }

    void clear();

    Views mViews;
    Group mCanvas;
    Runtime mRuntime;
    Game* mGame = nullptr;
    bool mStarted = false;
};

} // namespace plinkaroo
