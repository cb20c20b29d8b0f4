/*
 * Books what a shot earns and decides when the level ends. An impact solves the match at once and
 * stores a forecast, while givePoints() and clearBubble() change the real counters as the bubbles
 * go. testEndCondition() accepts either, so a pass can be called before the last bubble has gone.
 * setGameOver() then moves the phase to Over, and nextLevel() closes the attempt when the end
 * sequence is done.
 */
#include "game/Game.h"

#include "app/Ga.h"
#include "board/LevelBytes.h"
#include "engine/Runtime.h"
#include "engine/core/Bag.h"
#include "game/cannon/CannonObject.h"
#include "game/world/World.h"
#include "generated/Resources.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr std::array STAR_SOUNDS{res::EARN_STAR1, res::EARN_STAR2, res::EARN_STAR3};

void countDown(int& count)
{
    count = std::max(0, count - 1);
}

} // namespace

void Game::onBulletImpact(Bo& shot, Bo* contact)
{
    ++numStandardBubblesTotal;
    // Comes first, because the shockwave and the solve both work on the inserted shot.
    world->insertBullet(shot, contact);
    if (config.snap.on)
        applyShockwave(shot);
    world->solveAt(shot, contact);
    forecastShot();
    world->updateProxy();
    world->findReachableColors();

    notify(MSG_ON_BULLET_SNAP);
    // Set on landing rather than on firing, so the level can't fail for lack of moves while the
    // last shot is in the air.
    outOfMoves = numMovesLeft == 0;
    if (!waitForDescendBeforeEnablingInput)
        releaseInput();
}

void Game::applyShockwave(Bo& shot)
{
    const Config::Snap& snap = config.snap;
    world->graph.clearMarks();
    // The push weakens with distance: with a radius of 2, a bubble at depth 1 gets twice the
    // magnitude and one at depth 2 gets it once.
    world->graph.breadthFirstWithin(snap.radius, *shot.gn, [&](BubbleNode& node) {
        node.value->velocity +=
            world->bulletImpactDirection * ((snap.radius + 1 - node.depth) * snap.magnitude);
    });
}

void Game::forecastShot()
{
    const MatchResult& result = world->matchResult;
    mForecast.score = score + result.pointsEarned;
    // Stops at 0: with 3 remaining and 5 collected, the forecast is 0.
    std::ranges::transform(remainingTargetsByType, result.totalCollectedByType,
                           mForecast.remainingTargetsByType.begin(),
                           [](int remaining, int collected) { return std::max(0, remaining - collected); });
    mTestMatchResult = true;
}

void Game::givePoints(int points)
{
    score += points;
    notify(MSG_ON_GIVE_POINTS);
    // One award can earn several stars: with thresholds of 100, 200 and 300, a score that goes
    // from 90 to 250 earns two. The size check comes first, which keeps the index in range.
    while (numStarsEarned < std::ssize(scoreStars) && score > scoreStars[numStarsEarned])
        earnStar();
}

void Game::earnStar()
{
    playSfx(STAR_SOUNDS[numStarsEarned]);
    ++numStarsEarned;
    notify(MSG_ON_STAR_EARNED, Bag().set(KEY_NUM_STARS_EARNED, numStarsEarned));
}

void Game::clearBubble(int code)
{
    notify(MSG_ON_CLEAR_BUBBLE);
    if (!hasTargets())
        return;

    // This is the single number for the whole goal; the counts per type below are kept apart from
    // it, and they decide the level.
    if (BubbleCode::isCollectible(code) || code == levelData.meta.objective.targets.front().type)
        countDown(numRemainingCollectibles);

    // Zero means that the type is no target or is already met. Leaving here also limits the sound
    // below to the bubble that brings the last count to 0.
    if (remainingTargetsByType.at(code) == 0)
        return;
    countDown(remainingTargetsByType[code]);
    if (remainingTargetsByType == CountByCode{})
        playSfx(res::OBJECTIVE_FULFILLED);
    notify(MSG_ON_COLLECT_TARGET, Bag().set(KEY_CODE, code));
}

bool Game::hasTargets() const
{
    return levelObjective == LevelObjective::PopBubbles || levelObjective == LevelObjective::FreeTargets;
}

void Game::testEndCondition()
{
    const bool objectiveMet = isObjectiveMet();
    const bool scoreSufficient = isScoreSufficient();
    if (objectiveMet && scoreSufficient) {
        setGameOver(true);
        return;
    }

    const bool fieldEmpty = world->countBubbles() == 0;
    // A failure waits until nothing is left to solve, since those bubbles may still bring points
    // or targets. The pass tested above doesn't wait.
    if (world->countBubblesToSolve() > 0 || !(fieldEmpty || outOfMoves))
        return;

    // Where the score is the objective, a player with bubbles left has lacked moves rather than points.
    const bool onlyScoreShort = objectiveMet && levelObjective != LevelObjective::ReachScore;
    // On a score level, an empty field gives NotEnoughScore and bubbles left give OutOfMoves. On a
    // level with targets, all targets met with too few points gives NotEnoughScore.
    const bool blameScore = !scoreSufficient && (fieldEmpty || onlyScoreShort);
    failReason = blameScore ? FailReason::NotEnoughScore : FailReason::OutOfMoves;
    setGameOver(false);
}

bool Game::isObjectiveMet() const
{
    if (hasTargets()) {
        return std::ranges::all_of(levelData.meta.objective.targets,
                                   [this](const Target& target) { return isTargetMet(target); });
    }
    // A score level passes this part at once and is decided by isScoreSufficient().
    return levelObjective == LevelObjective::ReachScore || world->countAllStandardBubbles() == 0;
}

bool Game::isTargetMet(const Target& target) const
{
    return !target.isInUse() || remainingTargetsByType[target.type] == 0 ||
           (mTestMatchResult && mForecast.remainingTargetsByType[target.type] == 0);
}

bool Game::isScoreSufficient() const
{
    // A score level asks for the last star's threshold, the others for the first star's.
    const int needed = levelObjective == LevelObjective::ReachScore ? scoreStars.back() : scoreStars.front();
    return score >= needed || (mTestMatchResult && mForecast.score >= needed);
}

void Game::setGameOver(bool pass)
{
    if (pass) {
        notify(MSG_ON_OBJECTIVE_FULFILLED);
        playSfx(res::OBJECTIVE_FULFILLED);
        levelPass = true;
        mPassUnreported = true;
        reportPass();
    } else {
        levelFail = true;
        playSfx(res::LEVEL_FAIL);
        // Chosen by the objective alone, so it can differ from failReason: a score level that ends
        // with bubbles left sends NotEnoughScore.
        const FailReason reported = levelObjective == LevelObjective::ReachScore ? FailReason::NotEnoughScore
                                                                                 : FailReason::OutOfMoves;
        Ga::trackLevelFail(levelId, static_cast<int>(reported));
    }

    inputEnabled = false;
    gamePhase = GamePhase::Over;
    mGameOver.start();
    mPlayingTime = timeBase().elapsed() - mTimeLevelStart;
    notify(MSG_ON_GAME_OVER);
}

void Game::reportPass()
{
    // A shot still in flight may come back, and then its move is one more that rains.
    if (!mPassUnreported || world->cannon->bullet)
        return;
    // Lets the report go out once, though onTick() keeps calling.
    mPassUnreported = false;
    Ga::trackLevelPass(levelId, numMovesLeft);
}

void Game::nextLevel()
{
    tickEnabled = false;
    // Must run before levelId moves on, as it reports under the level just played.
    reportResult();
    // After the last level comes level 1; a failed attempt keeps its level.
    if (levelPass)
        levelId = levelId < LevelBytes::numLevels ? levelId + 1 : 1;
    notify(levelPass ? MSG_ON_LEVEL_PASS : MSG_ON_LEVEL_FAIL);
}

void Game::reportResult() const
{
    Ga::trackLevelEnd(levelId, levelPass);
    Ga::trackFps(levelId, static_cast<int>(mMeanFps.value()));
    if (levelPass) {
        Ga::trackScorePass(levelId, score);
        Ga::trackStarsPass(levelId, numStarsEarned);
        Ga::trackTimePlayed(levelId, static_cast<int>(mPlayingTime));
        Ga::trackNumFailedAttempts(levelId, numAttempts);
        Ga::funnelLevelWin(levelId);
    }
    if (isMobile)
        Ga::trackViewportSize(platform().windowSize());
}

} // namespace plinkaroo
