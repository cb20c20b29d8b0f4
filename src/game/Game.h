#pragma once

#include "board/Config.h"
#include "board/LevelData.h"
#include "engine/core/Random.h"
#include "engine/core/RunningMean.h"
#include "engine/entity/Observable.h"
#include "engine/graphics/Group.h"
#include "game/level/GameAssets.h"
#include "game/level/GameOverSequence.h"

#include <optional>

namespace plinkaroo {

class Bo;
class Presentation;
class World;

enum class GamePhase { SetUp = 0, Playing = 2, Paused = 3, Over = 4 };
enum class FailReason { None = 0, OutOfMoves = 1, NotEnoughScore = 2 };

/// A number for each bubble code.
using CountByCode = std::array<int, BubbleCode::MAX>;

/// Runs one attempt at a level after the other. It builds a World for each, holds the state that the
/// rules share, turns input into shots and swaps, decides the level, and tells its subscribers.
///
/// Game.cpp starts an attempt, GameInput.cpp takes the player's input, and GameRules.cpp scores and decides.
class Game final : public Observable {
public:
    PLINKAROO_ENTITY(Game, 18);

    /// The world is built and laid out.
    static constexpr int MSG_ON_ROUND_GET_READY = 13;
    /// Reserved, like MSG_ON_OUT_OF_MOVES.
    static constexpr int MSG_ON_GRID_CHANGED = 14;
    static constexpr int MSG_ON_BULLET_FIRE = 15;
    /// After the solve, so the world's forecast and the solver's solution describe this shot.
    static constexpr int MSG_ON_BULLET_SNAP = 16;
    static constexpr int MSG_ON_BULLET_RETURN = 17;
    static constexpr int MSG_ON_BULLET_RAIN = 18;
    static constexpr int MSG_DO_SWAP_COLORS = 19;
    static constexpr int MSG_ON_CANNON_ANIM_START = 20;
    static constexpr int MSG_ON_CANNON_ANIM_FINISH = 21;
    /// The level is decided, and its end sequence begins.
    static constexpr int MSG_ON_GAME_OVER = 22;
    /// Only when the result banner comes without a final drop.
    static constexpr int MSG_ON_SHOW_GAME_OVER_MESSAGE = 23;
    /// The end sequence is over.
    static constexpr int MSG_ON_LEVEL_PASS = 24;
    static constexpr int MSG_ON_LEVEL_FAIL = 25;
    /// With a Bag whose KEY_NUM_STARS_EARNED is the new count.
    static constexpr int MSG_ON_STAR_EARNED = 26;
    static constexpr std::string_view KEY_NUM_STARS_EARNED = "numStarsEarned";
    static constexpr int MSG_ON_FEW_MOVES_LEFT = 27;
    static constexpr int MSG_ON_OUT_OF_MOVES = 28;
    /// Before the stars that these points earn.
    static constexpr int MSG_ON_GIVE_POINTS = 29;
    /// Before the goal's counters change.
    static constexpr int MSG_ON_CLEAR_BUBBLE = 30;
    /// With a Bag whose KEY_CODE is the target's.
    static constexpr int MSG_ON_COLLECT_TARGET = 31;
    static constexpr std::string_view KEY_CODE = "code";
    static constexpr int MSG_ON_BIG_MATCH = 32;
    static constexpr int MSG_ON_OBJECTIVE_FULFILLED = 33;
    static constexpr int MSG_ON_PLAYER_IDLE = 34;
    /// The richer princess has time for her victory.
    static constexpr int MSG_ON_LEVEL_PASS_WAIT = 35;

    static constexpr int LAYER_BACKGROUND = 0;
    static constexpr int LAYER_GAME_AREA = 1;
    static constexpr int LAYER_HUD = 2;
    static constexpr int LAYER_TEXT = 3;

    /// The player is warned when this many moves are left.
    static constexpr int FEW_MOVES = 5;

    /// The game draws into `content`, in window pixels. The presentation must outlive it. It acts on
    /// the pointer while its owner has it subscribed to the input service.
    Game(Group& content, Presentation& views);

    /// Starts an attempt at a level of the level file. Its grid waits for showBubbles(), its play for
    /// resume() and `inputEnabled`.
    void initLevel(int level);
    /// The part of that which builds the attempt, from a coloured record and from `seed`.
    void setLevelData(LevelData record);
    void allocateTextures() const;
    /// Has what an attempt let go of that art come back on another thread, for the next initLevel to find.
    void readyArtAgain() const;
    /// The atlases and fonts that every level needs loaded, beside its stage's GameAssets.
    static std::vector<ResourceId> getSharedArt();
    /// Forgets the art that nothing but a level shows: the stage's look and the richer princess. A sprite
    /// that still shows a piece of it keeps that texture until it goes; the next initLevel loads it anew.
    void releaseLevelArt() const;
    /// Frees the attempt too, and so the rest of that art. For a game that nobody sees until then.
    void putAway();

    /// Lets the grid descend into place.
    void showBubbles();
    /// Gives the attempt up: what is still in the air neither decides it nor finds it paused.
    void abandon();
    /// Abandons it too. Calls back once: at once, or, while bubbles are being resolved, when the grid
    /// has scrolled out of view.
    void hideBubbles(Callback onHidden);

    /// From Playing to Paused, and says whether it did. Whatever is in the air goes on.
    bool pause();
    /// To Playing, unless the level is decided. A pointer that is down now fires nothing on release.
    void resume();

    /// Both say whether they acted; when refused they change nothing.
    bool shoot();
    bool swapColors();
    void onKey(int keyCode);

    /// For the shot's flight: it has come back down, or touched `contact` or, with none, the ceiling.
    void unshoot();
    void onBulletImpact(Bo& shot, Bo* contact);

    /// Both book what a bubble earns at the moment when it goes.
    void givePoints(int points);
    void clearBubble(int code);

    /// Takes the hold off the player's input, and turns it on unless the level is decided.
    void releaseInput();

    void playSfx(ResourceId id);
    Group& getLayerAt(int layer) { return mLayers.at(layer); }

    const Config config;
    Group& canvas;
    Presentation& presentation;
    const bool isMobile;

    /// Null before the first attempt.
    World* world = nullptr;
    GameAssets assets;

    /// Once a pass has been announced, the next level.
    int levelId = 0;
    LevelData levelData;
    LevelObjective levelObjective = LevelObjective::ReachScore;
    /// Earlier attempts at this level in a row.
    int numAttempts = 0;
    int seed = 0;
    /// Decides the cannon's colours and how bubbles fall.
    Random random;

    GamePhase gamePhase = GamePhase::SetUp;
    /// From the attempt's first resume() on.
    bool started = false;
    bool inputEnabled = false;
    /// The gap keeper holds the input; and it neither waits nor scrolls.
    bool waitForDescendBeforeEnablingInput = false;
    bool isGapIdle = true;
    /// The cannon swaps or reloads.
    bool isCannonAnimRunning = false;

    int numMovesLeft = 0;
    /// The last move's shot has landed.
    bool outOfMoves = false;
    /// The colours in the cannon, or BubbleCode::INVALID.
    int currentBulletType = BubbleCode::INVALID;
    int nextBulletType = BubbleCode::INVALID;

    int score = 0;
    std::array<int, 3> scoreStars{};
    int numStarsEarned = 0;
    /// Shots in a row that popped or collected something.
    int combo = 0;
    int numActiveBouncer = 0;
    /// Of the last shot, from 0 to 3.
    int lastBigMatchSize = 0;

    CountByCode remainingTargetsByType{};
    CountByCode numInitialByType{};
    /// The goal of a level with targets, as the HUD shows it.
    int numInitialCollectibles = 0;
    int numRemainingCollectibles = 0;
    /// Coloured bubbles, snapped shots included.
    int numStandardBubblesTotal = 0;
    int numStandardBubblesCleared = 0;

    bool levelPass = false;
    bool levelFail = false;
    FailReason failReason = FailReason::None;
    bool gameOverMessageComplete = false;

private:
    /// What the score and the targets come to once all of a shot's bubbles have been booked. Being
    /// totals, they hold however much of that has happened.
    struct Forecast {
        int score = 0;
        CountByCode remainingTargetsByType{};
    };

    void onAdd() override;
    void onTick(double dt) override;
    void onDraw() override;
    void onMessage(Message& message) override;

    void changeStageTo(int level);
    void countTargets();
    void resetAttempt();
    void buildWorld();
    void tickShineTimer(double dt);
    void tickIdleTimer(double dt);

    bool acceptsInput() const;
    void onPress();
    void onRelease();
    void forgetPress();
    void checkMovesLeft() const;
    void trackPress();

    bool hasTargets() const;
    void applyShockwave(Bo& shot);
    void earnStar();
    void forecastShot();
    void testEndCondition();
    bool isObjectiveMet() const;
    bool isTargetMet(const Target& target) const;
    bool isScoreSufficient() const;
    void setGameOver(bool pass);
    /// With the moves that the rain will launch.
    void reportPass();
    void nextLevel();
    void reportResult() const;

    std::array<Group, 4> mLayers;
    std::optional<int> mLastLevelId;

    /// The primary button is down, since a press on the field while playing.
    bool mPressedOnField = false;
    /// That press began on the cannon; and the pointer has left the cannon since.
    bool mPickCannonFirst = false;
    bool mPointerLeftCannon = false;

    /// From an impact until the end test that follows it.
    bool mTestMatchResult = false;
    Forecast mForecast;
    GameOverSequence mGameOver{*this};
    /// A pass waits for the shot in flight before it is reported.
    bool mPassUnreported = false;

    /// 0 until it is drawn.
    double mShineDelay = 0;
    /// Each of these two timers is empty while it is stopped.
    std::optional<double> mPassedTimeSinceGapIsIdle = 0;
    std::optional<double> mPassedTimeSinceLastShot;
    double mTimeLevelStart = 0;
    double mPlayingTime = 0;
    RunningMean mMeanFps;
};

} // namespace plinkaroo
