/*
 * Sets up one attempt at a level and drives it tick by tick. initLevel() draws the seed, loads the
 * stage's art and hands the level record to setLevelData(), which counts the goals, clears the
 * attempt's state and builds a new World, in that order. From then on gamePhase steers onTick():
 * Playing runs the press tracking, the end test and the idle timers, Over runs the end sequence,
 * and the other phases do nothing. A World lasts until the next attempt replaces it or putAway()
 * frees it.
 */
#include "game/Game.h"

#include "app/Ga.h"
#include "app/Plinkaroo.h"
#include "app/SaveGame.h"
#include "app/SoundManager.h"
#include "board/LevelBytes.h"
#include "board/LevelGenerator.h"
#include "board/StageInfo.h"
#include "engine/Runtime.h"
#include "engine/graphics/RenderService.h"
#include "engine/input/InputService.h"
#include "game/cannon/CannonGapComponent.h"
#include "game/cannon/CannonObject.h"
#include "game/layout/LayoutManager.h"
#include "game/world/World.h"
#include "generated/Resources.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace plinkaroo {
namespace {

constexpr int MIN_SEED = 255;
constexpr int MAX_SEED = 65535;

constexpr size_t FPS_WINDOW = 600;
constexpr double ASSUMED_FPS = 30;

constexpr double MIN_SHINE_DELAY = 2;
constexpr double MAX_SHINE_DELAY = 6;
constexpr double IDLE_DELAY = 3;

constexpr std::array ATLASES{res::SPRITES,       res::BUBBLE_CLOUD, res::BUBBLE_POP,     res::BUBBLE_SHINE,
                             res::COOKIE_DEBRIS, res::LINEBLAST,    res::BUBBLE_SPARKLE, res::SPARKLE_BURST,
                             res::PROGRESS_BAR,  res::MESSAGES,     res::PRINCESS_1,     res::PUPPY};
/// The richer princess's reactions in play; she has those to the result made once it is known.
constexpr std::array EXTRA_ATLASES{res::PRINCESS_2, res::PRINCESS_3};
constexpr std::array FONTS{res::HUD_FONT, res::LEVEL_FONT};

/// Advances a timer that is running, and stops it once it is past its limit.
bool runsOut(std::optional<double>& timer, double dt, double limit)
{
    if (!timer)
        return false;
    *timer += dt;
    // Emptying the timer makes the answer true just once: with a limit of 3, a timer at 2.9 and a
    // dt of 0.2 reach 3.1, so this call returns true and the next one returns false at the top.
    if (*timer > limit)
        timer.reset();
    return !timer;
}

} // namespace

Game::Game(Group& content, Presentation& views)
    : config(Plinkaroo::_config),
      canvas(content),
      presentation(views),
      isMobile(platform().device().isMobile),
      mLayers{Group(&canvas, "layer0"), Group(&canvas, "layer1"), Group(&canvas, "layer2"),
              Group(&canvas, "layer3")},
      mMeanFps(FPS_WINDOW, ASSUMED_FPS)
{
    becomeLive(ENTITY_TYPE);
    // buildWorld() later asks for the live LayoutManager to get the game area.
    add<LayoutManager>();
}

void Game::onAdd()
{
    live<RenderService>().subscribe(*this, {RenderService::MSG_ON_RESIZE});
}

void Game::initLevel(int level)
{
    Ga::funnelLevelStart(level);
    // Must come before mLastLevelId is overwritten, since the stage comparison needs the previous
    // level.
    changeStageTo(level);

    // On the first attempt mLastLevelId is empty and equals no level, so the count is 0; a third
    // try in a row at one level gives 2.
    numAttempts = level == mLastLevelId ? numAttempts + 1 : 0;
    mLastLevelId = level;
    mTimeLevelStart = timeBase().elapsed();
    Ga::trackLevelStart(level);

    // Drawn before setLevelData(), which seeds `random` from it.
    seed = unseeded().rounded(MIN_SEED, MAX_SEED);
    levelId = level;
    SaveGame::save();

    LevelData record = LevelBytes::getData(level);
    LevelGenerator::colorForAttempt(record);
    setLevelData(std::move(record));

    timeBase().step();
    // Needs the World that setLevelData() has just built. The gap keeper gets no ticks until
    // showBubbles() turns them on again.
    world->cannon->gapKeeper().tickEnabled = false;
}

void Game::changeStageTo(int level)
{
    // Another level of the same stage keeps its art; `assets` is replaced either way.
    if (mLastLevelId && StageInfo::levelToStage(*mLastLevelId) != StageInfo::levelToStage(level))
        assets.release();
    assets = GameAssets(level);
    allocateTextures();
}

void Game::releaseLevelArt() const
{
    assets.release();
    std::ranges::for_each(EXTRA_ATLASES, releaseArt);
}

void Game::putAway()
{
    releaseLevelArt();
    // The pointer is cleared before the World is freed, so code that runs during the free finds
    // null rather than a dying World.
    if (world)
        std::exchange(world, nullptr)->free();
}

std::vector<ResourceId> Game::getSharedArt()
{
    std::vector ids(ATLASES.begin(), ATLASES.end());
    if (Plinkaroo::extra)
        std::ranges::copy(EXTRA_ATLASES, std::back_inserter(ids));
    std::ranges::copy(FONTS, std::back_inserter(ids));
    return ids;
}

void Game::readyArtAgain() const
{
    for (const ResourceId page : getSharedArt())
        textures().allocate(page)->uploadLater();
}

void Game::allocateTextures() const
{
    // All of it goes to the GPU now, so that nothing has to during play.
    for (const ResourceId page : FONTS)
        textures().font(page);
    for (const ResourceId page : getSharedArt())
        textures().upload(page);
    assets.allocate();
}

void Game::setLevelData(LevelData record)
{
    levelData = std::move(record);
    const Objective& objective = levelData.meta.objective;
    // A negative count is refused before the goals, the flags or the old World are touched; 0 is
    // accepted and starts the attempt with outOfMoves set.
    if (objective.numMoves < 0) {
        Plinkaroo::notify("invalid #moves1", "#" + std::to_string(objective.numMoves),
                          {{"dump", levelData.meta.toJson()}});
        throw Error("invalid #moves");
    }

    random = Random(seed);
    levelObjective = objective.levelObjective;
    scoreStars = objective.scoreStars;
    numMovesLeft = objective.numMoves;
    // This reads levelObjective and resetAttempt() reads numMovesLeft, so both calls follow the
    // assignments above.
    countTargets();
    resetAttempt();
    buildWorld();

    tickEnabled = true;
    notify(MSG_ON_ROUND_GET_READY);
}

void Game::countTargets()
{
    const auto& targets = levelData.meta.objective.targets;
    remainingTargetsByType = {};
    for (const Target& target : targets) {
        if (!target.isInUse())
            continue;
        int& remaining = remainingTargetsByType.at(target.type);
        if (remaining == 0) // else an earlier target has named the same type
            remaining = static_cast<int>(std::ranges::count(levelData.grid, target.type, &BubbleDef::code));
        // The goal never exceeds what the grid holds: 12 bubbles and an amount of 8 give 8, while
        // 5 bubbles give 5. Where two targets name one type, the smaller amount holds.
        if (levelObjective == LevelObjective::PopBubbles)
            remaining = std::min(remaining, target.amount);
    }
    numInitialByType = remainingTargetsByType;

    numInitialCollectibles = 0;
    // Popping takes the first target's amount, so such a level needs at least one target. Freeing
    // takes the sum of the counts from COLLECTIBLE upwards.
    if (levelObjective == LevelObjective::PopBubbles)
        numInitialCollectibles = targets.front().amount;
    else if (levelObjective == LevelObjective::FreeTargets)
        numInitialCollectibles =
            std::reduce(numInitialByType.begin() + BubbleCode::COLLECTIBLE, numInitialByType.end());
    numRemainingCollectibles = numInitialCollectibles;
}

void Game::resetAttempt()
{
    gamePhase = GamePhase::SetUp;
    started = false;
    inputEnabled = false;
    waitForDescendBeforeEnablingInput = false;
    isCannonAnimRunning = false;
    mTestMatchResult = false;
    forgetPress();

    outOfMoves = numMovesLeft == 0;
    score = 0;
    numStarsEarned = 0;
    combo = 0;
    numActiveBouncer = 0;
    lastBigMatchSize = 0;
    numStandardBubblesCleared = 0;

    levelPass = false;
    mPassUnreported = false;
    levelFail = false;
    failReason = FailReason::None;
    gameOverMessageComplete = false;
}

void Game::buildWorld()
{
    if (world)
        std::exchange(world, nullptr)->free();

    // `world` is null here and used on the next line, so it has to be set while the World is being
    // added.
    add<World>(live<LayoutManager>().get_gameArea());
    world->setGrid(levelData.grid);
    world->resize();
    // Counted once the grid is in; onBulletImpact() then adds one for each shot that lands.
    numStandardBubblesTotal = world->countAllStandardBubbles();
}

void Game::showBubbles()
{
    world->cannon->gapKeeper().tickEnabled = true;
}

void Game::abandon()
{
    // A decided level keeps its phase, so its end sequence still runs. In SetUp, onTick() does
    // nothing and pause() refuses.
    if (gamePhase != GamePhase::Over)
        gamePhase = GamePhase::SetUp;
    started = false;
}

void Game::hideBubbles(Callback onHidden)
{
    abandon();
    // With nothing to solve, the callback runs before this method returns; otherwise the gap
    // keeper takes it over.
    if (world->countBubblesToSolve() == 0)
        onHidden();
    else
        world->cannon->gapKeeper().moveUp(std::move(onHidden));
}

bool Game::pause()
{
    if (gamePhase != GamePhase::Playing)
        return false;
    // onTick() has no branch for Paused, so the timers and the end test stand still.
    gamePhase = GamePhase::Paused;
    return true;
}

void Game::resume()
{
    if (gamePhase == GamePhase::Over)
        return;
    gamePhase = GamePhase::Playing;
    started = true;
    forgetPress();
}

void Game::playSfx(ResourceId id)
{
    live<SoundManager>().play(id);
}

void Game::onTick(double dt)
{
    if (gamePhase == GamePhase::Playing) {
        tickShineTimer(dt);
        trackPress();
        // Uses the forecast while mTestMatchResult is set. Clearing the flag right after limits a
        // forecast to one test and stops it from blocking shoot().
        testEndCondition();
        mTestMatchResult = false;
        tickIdleTimer(dt);
    } else if (gamePhase == GamePhase::Over) {
        // Tried on each tick, because a shot in flight when the level was passed delays the
        // report.
        reportPass();
        if (mGameOver.advance(dt))
            nextLevel();
    }
}

void Game::tickShineTimer(double dt)
{
    // 0 asks for a new delay; a drawn one lies between 2 and 6, so it can't be mistaken for that.
    if (mShineDelay == 0)
        mShineDelay = unseeded().real(MIN_SHINE_DELAY, MAX_SHINE_DELAY);

    if (!isGapIdle) {
        // Restarts the count while the gap is busy. Once run out, the timer stays empty until this
        // line or a shot sets it again, so the bubbles shine once per idle stretch.
        mPassedTimeSinceGapIsIdle = 0;
    } else if (runsOut(mPassedTimeSinceGapIsIdle, dt, mShineDelay)) {
        mShineDelay = 0;
        world->makeBubblesShine();
    }
}

void Game::tickIdleTimer(double dt)
{
    // The timer is empty before the first shot and after it has run out, so a shot leads to one
    // message at most, and a further shot starts the wait again.
    if (runsOut(mPassedTimeSinceLastShot, dt, IDLE_DELAY))
        notify(MSG_ON_PLAYER_IDLE);
}

void Game::onDraw()
{
    mMeanFps.add(timeBase().fps());
}

void Game::onMessage(Message& message)
{
    switch (message.type) {
    case InputService::MSG_ON_PRESS: onPress(); break;
    case InputService::MSG_ON_RELEASE: onRelease(); break;
    case RenderService::MSG_ON_RESIZE:
        // A resize that comes before the first World needs no action, as buildWorld() calls
        // resize() itself.
        if (world)
            world->resize();
        break;
    default: break;
    }
}

} // namespace plinkaroo
