/*
 * Plays random levels with random input and checks the game's rules along the way. The player
 * draws a level, lets the rig build it, then acts and ticks until a result arrives. Its listener
 * on the rig does the checking at each snap and at the end of a level, while the tick loop adds a
 * check of the whole world at intervals. A broken rule is thrown as an error with the board in its
 * text. All choices come from one generator, so the order of the draws is part of what a seed
 * means.
 */
#include "support/RandomPlay.h"

#include "board/LevelGenerator.h"
#include "board/StageInfo.h"
#include "game/cannon/ReachableColors.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace plinkaroo {
namespace {

// Five minutes of game time.
constexpr int MAX_TICKS_PER_ATTEMPT = 300 * TimeBase::TICK_RATE;
constexpr int TICKS_BETWEEN_CHECKS = 64;

// The checks ----------------------------------------------------------------------------------------

void check(bool holds, const char* rule, const World& world)
{
    // The board is drawn only on failure, as checks run far too often to build the text each time.
    if (!holds)
        throw Error(rule + std::string(", on this board:") + boardOf(world));
}

/// By distance, so as not to rely on the game's own idea of a neighbour.
bool touch(const Bo& a, const Bo& b)
{
    // Distances are compared squared, so the limit is a distance of about 2.02. A bubble does not
    // touch itself.
    return &a != &b && lengthSquared(C::cellCenter(a.cell) - C::cellCenter(b.cell)) < 4.1;
}

// Two tests make up the rule: each linked bubble must touch this one, and as many bubbles must
// touch it as are linked. With three touching and two linked, the first holds and the second
// fails.
void checkLinks(const World& world, const Bo& bubble, const BubbleList& inGrid)
{
    const auto& arcs = bubble.gn->arcs();
    const auto isNeighbor = [&](const Bo* other) { return touch(bubble, *other); };
    check(std::ranges::all_of(arcs, isNeighbor, &BubbleNode::value) &&
              std::ranges::count_if(inGrid, isNeighbor) == std::ssize(arcs),
          "a bubble is not linked to exactly its neighbours", world);
}

// Compares the same facts as the list of bubbles, the grid, the graph and the world's counters
// each tell them. It changes nothing, so it can run between any two ticks.
void checkWorld(const World& world)
{
    BubbleList inGrid;
    int numColored = 0;
    for (Bo* bubble : world.bubbleList) {
        // A bubble is either airborne or has a node in the graph, never both and never neither.
        check(bubble->hasBits(Bo::FLAG_AIRBORNE) == !bubble->gn, "a bubble is half in the graph", world);
        check(!bubble->gn ||
                  (world.grid[bubble->cell] == bubble && bubble->cell.x < C::rowLength(bubble->cell.y)),
              "a bubble is not in a cell of its own", world);
        // Only bubbles with gravity are tested. Their centres may be up to 1 outside the field on
        // either side.
        check(bubble->gravity == 0 ||
                  std::abs(bubble->position.x - C::FIELD_WIDTH / 2) < C::FIELD_WIDTH / 2 + 1,
              "a falling bubble has left through a wall", world);
        if (bubble->gn) {
            inGrid.push_back(bubble);
            numColored += BubbleCode::isColored(bubble->code);
        }
    }
    // Needs a loop of its own, because the links can be counted only once the list is complete.
    for (const Bo* bubble : inGrid)
        checkLinks(world, *bubble, inGrid);

    // Taken cells, nodes and counted bubbles must agree. With the cell check above, this also
    // rules out a cell that still points to a bubble which has left.
    const auto numCellsTaken = std::ranges::count_if(world.grid, [](const Bo* bubble) { return bubble; });
    check(numCellsTaken == std::ssize(inGrid) && world.graph.size() == inGrid.size() &&
              world.countBubbles() == numCellsTaken && world.countAllStandardBubbles() == numColored &&
              world.countBubblesToSolve() == world.countAirborneBubbles(),
          "grid, graph and counts disagree", world);
}

/// Floods what the last shot has not destroyed from the top row. Gives the number that it dropped.
int checkDrops(const World& world)
{
    // Puts the board together as it was before the drop: the bubbles still in the graph and those
    // just marked as dropping. Those in row 0 are the roots of the flood.
    BubbleList reached;
    BubbleList rest;
    for (Bo* bubble : world.bubbleList) {
        if (bubble->gn || bubble->hasBits(Bo::FLAG_SOLVE_DROP))
            (bubble->cell.y == 0 ? reached : rest).push_back(bubble);
    }
    // The list grows while it is walked, which makes this a breadth-first search. It goes by index
    // because an insertion can invalidate iterators.
    for (size_t i = 0; i < reached.size(); ++i) {
        // Moves the bubbles that touch the current one to the end of the rest, from where they are
        // appended to the reached ones and then erased.
        const auto next =
            std::partition(rest.begin(), rest.end(), [&](Bo* other) { return !touch(*reached[i], *other); });
        reached.insert(reached.end(), next, rest.end());
        rest.erase(next, rest.end());
    }

    const auto isDropped = [](const Bo* bubble) { return bubble->hasBits(Bo::FLAG_SOLVE_DROP); };
    // The two checks together demand that exactly the unreached bubbles drop, no more and no
    // fewer.
    check(std::ranges::none_of(reached, isDropped), "a bubble drops that hangs from the top row", world);
    check(std::ranges::all_of(rest, isDropped), "a bubble that is cut off stays", world);
    return static_cast<int>(rest.size());
}

// The levels ----------------------------------------------------------------------------------------

Placement randomPlacement(Random& dice)
{
    // The first factor is 0 or 1, so a kind of bubble is often left out of a level altogether.
    return {.probability = dice.integer(0, 1) * dice.real(0, 0.12),
            .minClusterSize = dice.integer(0, 1),
            .maxClusterSize = 2,
            .clusterHorizontal = dice.integer(0, 1) == 1};
}

Objective randomObjective(Random& dice)
{
    // The three thresholds always rise: a first star at 1200 puts the others at 1700 and 2200.
    const int firstStar = dice.integer(0, 3000);
    Objective objective{.levelObjective = static_cast<LevelObjective>(dice.integer(1, 4)),
                        .scoreStars = {firstStar, firstStar + 500, firstStar + 1000},
                        .numMoves = dice.integer(1, 25)};

    const bool frees = objective.levelObjective == LevelObjective::FreeTargets;
    if (frees || objective.levelObjective == LevelObjective::PopBubbles) {
        const int firstType = frees ? BubbleCode::COLLECTIBLE + 1 : BubbleCode::COLOR1;
        // Counts down to 0 and so fills one to three targets from the front, each with a different
        // type. Starting at 2, it sets the entries 2, 1 and 0.
        for (int i = dice.integer(0, 2); i >= 0; --i)
            objective.targets[i] = {firstType + i, dice.integer(1, frees ? 2 : 12)};
    }
    return objective;
}

LevelData randomLevel(Random& dice)
{
    LayoutDefinition def{.objective = randomObjective(dice),
                         .obstacle = randomPlacement(dice),
                         .breakable = {randomPlacement(dice), dice.integer(1, 3)},
                         .lineblast = randomPlacement(dice),
                         .conceal = randomPlacement(dice)};
    // The colours are consecutive from the first one, so a size of 3 gives COLOR1 and the two
    // codes after it.
    def.layout.colors.resize(dice.integer(1, 5));
    std::iota(def.layout.colors.begin(), def.layout.colors.end(), BubbleCode::COLOR1);
    def.layout.randomSeed = dice.integer(1, 65535);
    def.layout.numRows = dice.integer(2, 18);
    def.layout.holesProbability = dice.real(0, 0.25);
    def.layout.maxDistWall = dice.integer(0, 4);

    LevelData level{
        .meta = {.id = dice.integer(1, StageInfo::NUM_LEVELS),
                 .objective = def.objective,
                 .layout = static_cast<const LevelLayout&>(def.layout)},
        .grid = LevelGenerator().generate(def, LevelGenerator::DEFAULT_STEPS, dice.integer(1, 65535))};
    LevelGenerator::cullIslands(level.grid);
    return level;
}

// The player ----------------------------------------------------------------------------------------

class RandomPlayer {
public:
    RandomPlayer(GameRig& rig, std::uint32_t seed) : mRig(rig), mGame(rig.game()), mDice(seed)
    {
        // The listener captures this player, so the destructor has to remove it: the rig lives on.
        // A rig has room for one listener, and so for one player at a time.
        mRig.onMessage = [this](const Message& message) { onMessage(message.type); };
    }
    ~RandomPlayer() { mRig.onMessage = nullptr; }

    RandomPlayRecord play(int numResults)
    {
        // Counts results and not attempts, since a restarted attempt ends without a score.
        while (std::ssize(mRecord.scores) < numResults) {
            startAttempt();
            // With the objective showing, for a part of the grid's descent or for all of it.
            mRig.tick(mDice.integer(0, 200));
            mRig.beginPlay();
            playAttempt();
        }
        return mRecord;
    }

private:
    bool onceIn(int numTicks) { return mDice.integer(1, numTicks) == 1; }

    void onMessage(int type)
    {
        // Snaps are checked from within the notification, while the bubbles that the shot cut off
        // are still marked in the world. A later check could miss those already removed.
        if (type == Game::MSG_ON_BULLET_SNAP) {
            checkWorld(mRig.world());
            mRecord.numDropped += checkDrops(mRig.world());
            ++mRecord.numShots;
        } else if (type == Game::MSG_ON_LEVEL_PASS || type == Game::MSG_ON_LEVEL_FAIL) {
            // Exactly one of pass and fail must be set, and there must be a reason for a failure
            // and none for a pass.
            check(mGame.levelPass != mGame.levelFail &&
                      mGame.levelFail == (mGame.failReason != FailReason::None),
                  "the result is ambiguous", mRig.world());
            check(!mGame.levelPass || (mGame.numMovesLeft == 0 && mGame.score >= mGame.scoreStars.front()),
                  "a pass ends with moves left, or short of its forecast", mRig.world());
            mRecord.scores.push_back(mGame.score);
            mRecord.numPassed += mGame.levelPass;
            // Ends the loop in playAttempt() after the tick in which the result came.
            mAttemptIsOver = true;
        }
    }

    void startAttempt()
    {
        // After a restart the next level is already in place. The flag is used up here, so it
        // skips one build only.
        if (std::exchange(mHasRestarted, false))
            return;
        // About one attempt in eight is played as if the level had been tried more often than
        // NUM_ATTEMPTS.
        mGame.numAttempts = onceIn(8) ? ReachableColors::NUM_ATTEMPTS + 1 : 0;
        // Drawn in a statement of its own: the order in which function arguments are evaluated is
        // unspecified, and the seed is drawn next.
        LevelData level = randomLevel(mDice);
        mRig.setUp(std::move(level), mDice.integer(255, 65535));
    }

    void playAttempt()
    {
        mAttemptIsOver = false;
        // The first check comes at tick 0, before any input.
        for (int numTicks = 0; !mAttemptIsOver; ++numTicks) {
            check(numTicks < MAX_TICKS_PER_ATTEMPT, "the attempt never ends", mRig.world());
            if (numTicks % TICKS_BETWEEN_CHECKS == 0)
                checkWorld(mRig.world());
            act();
            mRig.tick();
        }
    }

    // Each kind of action is drawn on its own, so several can fall into one tick, or none.
    void act()
    {
        if (onceIn(300))
            resize();
        if (onceIn(200))
            mRig.device.pressKey(KEY_SPACE);
        if (onceIn(5))
            usePointer();
        // The draw comes first, so pause() is called only when it succeeds. The game may refuse,
        // and then there is no pause to sit out.
        if (onceIn(400) && mGame.pause())
            sitOutPause();
    }

    void resize()
    {
        // Width before height, in separate statements, to keep the order of the draws fixed.
        const int width = mDice.integer(240, 2000);
        mRig.device.resize({width, mDice.integer(240, 2000)});
    }

    void usePointer()
    {
        const Vec2 pixel = choosePixel();
        const PointerButton button = onceIn(30) ? PointerButton::Secondary : PointerButton::Primary;
        // Presses and releases alternate, even from one attempt to the next. Each has a pixel and
        // a button of its own, so a release may come far from its press or with the other button.
        mPointerIsDown = !mPointerIsDown;
        if (mPointerIsDown)
            mRig.device.press(pixel, button);
        else
            mRig.device.release(pixel, button);
    }

    /// Mostly a bubble of the cannon's colour, so that there are matches.
    Vec2 choosePixel()
    {
        mRig.world().getVisibleBubbles(mTargets);
        std::erase_if(mTargets, [this](const Bo* bubble) { return bubble->code != mGame.currentBulletType; });
        // Two times in three a matching bubble is aimed at, if one is visible; otherwise the
        // pointer goes anywhere in the window.
        if (!mTargets.empty() && !onceIn(3))
            return mRig.pixelOf(mTargets[mDice.integer(0, static_cast<int>(mTargets.size()) - 1)]->position);

        const double x = mDice.real();
        return Vec2(x, mDice.real()) * windowSize();
    }

    // The pause lasts up to 60 ticks, and about one in six ends in a restart.
    void sitOutPause()
    {
        mRig.tick(mDice.integer(0, 60));
        if (onceIn(6))
            restart();
        else
            mGame.resume();
    }

    void restart()
    {
        // Shared with the callback, which may still be held when this function has returned; a
        // second call would then find a valid counter and be noticed.
        const auto numCalls = std::make_shared<int>(0);
        mGame.inputEnabled = false;
        mGame.hideBubbles([this, numCalls] {
            require(++*numCalls == 1, "a restart comes twice");
            // Must come before the flag is set. The other way round, startAttempt() would take the
            // flag for an earlier restart and return without building a level.
            startAttempt();
            mHasRestarted = true;
        });
        mRig.runUntil([&] { return *numCalls > 0; });
        ++mRecord.numRestarts;
        // Leaves playAttempt() without a result, so that play() goes on with the level built in
        // the callback.
        mAttemptIsOver = true;
    }

    GameRig& mRig;
    Game& mGame;
    Random mDice;
    RandomPlayRecord mRecord;
    BubbleList mTargets;
    bool mPointerIsDown = false;
    bool mAttemptIsOver = false;
    /// The next attempt has been built already.
    bool mHasRestarted = false;
};

} // namespace

// The player exists only for this call, so its listener is off the rig again when the record is
// returned or an error is thrown.
RandomPlayRecord playRandomly(GameRig& rig, std::uint32_t seed, int numResults)
{
    return RandomPlayer(rig, seed).play(numResults);
}

} // namespace plinkaroo
