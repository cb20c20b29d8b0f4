/*
 * Turns the solver's verdict on a shot into points, combo, bouncers, sounds and messages. The
 * solver leaves marks on the bubbles and totals in its solution; solveAt books the marked bubbles
 * first and then lets the totals drive the rest. Bubbles leave the grid at once but stay in
 * bubbleList until their effects have ended. The rising points shown for them are recycled through
 * a pool that owns them while they are out of the world.
 */
#include "game/world/World.h"

#include "game/Game.h"
#include "game/Presentation.h"
#include "game/objects/Bouncer.h"
#include "game/solver/Solver.h"
#include "generated/Resources.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr size_t MAX_POOLED_RISING_POINTS = 51;

ResourceId popSoundFor(int numPopped, const Config::Pop& pop)
{
    if (numPopped >= pop.size.large)
        return res::BUBBLE_HIT_MORE_8;
    return numPopped >= pop.size.medium ? res::BUBBLE_HIT_MORE_5 : res::BUBBLE_HIT_FEW_X_TIMES;
}

} // namespace

void World::solveAt(Bo& shot, const Bo* contact)
{
    solver->solve(shot);
    game->numStandardBubblesCleared += solver->solution.numStandardCleared;

    // Assigning a fresh result also zeroes the points and counts of the previous shot.
    matchResult = {.lineBlastTriggered = solver->solution.numLineBlastTriggered > 0};
    for (Bo* bubble : bubbleList) {
        // Bubbles already on their way out are skipped, so that an earlier shot's bubbles are not
        // booked twice.
        if (!bubble->hasBits(Bo::FLAG_CLEARED | Bo::FLAG_AIRBORNE))
            applySolveMarks(*bubble);
    }

    // Comes after the booking, so pops are paid by the combo before this shot: the first hit of a
    // series has combo 0 and earns no bonus.
    updateComboAndBouncers();
    playShotSounds(contact);
    announceBigMatch();
    recount6Neighbors();
}

void World::applySolveMarks(Bo& bubble)
{
    const Config::Points& points = game->config.points;
    // The order of the branches ranks the marks. A bubble marked both to pop and to drop is booked
    // once, as a pop.
    if (bubble.hasBits(Bo::FLAG_SOLVE_COLLECT)) {
        scheduleForShot(bubble, SolveType::Collect, points.freeTarget);
    } else if (bubble.hasBits(Bo::FLAG_SOLVE_POP)) {
        // With a base of 10, a bonus of 2 and a combo of 3, each popped bubble earns 16, unless
        // popBubbleMax is lower.
        scheduleForShot(
            bubble, bubble.hasBits(Bo::FLAG_SOLVE_BLAST) ? SolveType::Blast : SolveType::Pop,
            std::min(points.popBubbleMax, points.popBubble + points.popBubbleBonus * game->combo));
    } else if (bubble.hasBits(Bo::FLAG_SOLVE_DROP)) {
        scheduleForShot(bubble, SolveType::Drop, points.dropBubble);
    } else if (bubble.hasBits(Bo::FLAG_SOLVE_DAMAGE | Bo::FLAG_SOLVE_CRACK)) {
        bubble.crumble();
        // A bubble that is merely damaged stays in the grid. A cracked one leaves it, but is not
        // counted in matchResult.
        if (bubble.hasBits(Bo::FLAG_SOLVE_CRACK))
            takeOffGrid(bubble);
    }
}

void World::scheduleForShot(Bo& bubble, SolveType type, int points)
{
    takeOffGrid(bubble);
    bubble.solve(type, points);

    ++matchResult.totalCleared;
    ++matchResult.totalCollectedByType.at(bubble.code);
    matchResult.pointsEarned += points;
}

void World::takeOffGrid(Bo& bubble)
{
    bubble.setBits(Bo::FLAG_CLEARED | Bo::FLAG_AIRBORNE);
    // The bubble must still be in the grid, since its graph node is dereferenced here.
    unregisterBubble(bubble);
    ++mNumBubblesToSolve;
}

void World::updateComboAndBouncers()
{
    // The raised bouncers are the first numRaised of the array. With two raised, a hit raises
    // index 2; a miss after that lowers index 2 again. Once all are up, hits still increase the
    // combo.
    int& numRaised = game->numActiveBouncer;
    if (solver->solution.numPopped > 0 || solver->solution.numCollected > 0) {
        ++game->combo;
        if (numRaised < std::ssize(bouncer))
            bouncer[numRaised++]->on();
        return;
    }

    game->combo = 0;
    if (numRaised > 0) {
        bouncer[--numRaised]->off();
        game->playSfx(res::BOUNCER_DISAPPEAR);
    }
}

void World::playShotSounds(const Bo* contact)
{
    const Solution& solution = solver->solution;
    if (contact && BubbleCode::isObstacle(contact->code))
        game->playSfx(res::HIT_OBSTACLE);
    else if (!solution.success)
        game->playSfx(res::BUBBLE_SNAP);

    if (solution.numPopped > 0) {
        const ResourceId sound = popSoundFor(solution.numPopped, game->config.pop);
        // The sound is chosen now and captured by value, as the solution may describe another shot
        // when the delay ends.
        after(game->config.pop.delay, [this, sound] { game->playSfx(sound); });
    }
    if (solution.numRevealed > 0)
        game->playSfx(res::REVEAL_CONCEALED);
}

void World::announceBigMatch()
{
    const int numTotal = solver->solution.numTotal;
    const auto& threshold = game->config.points.bigMatchThreshold;
    // Each threshold reached adds one: with thresholds 10, 20 and 30, a total of 25 gives size 2.
    const int size =
        (numTotal >= threshold.small) + (numTotal >= threshold.medium) + (numTotal >= threshold.large);

    // Stored even when 0, which clears the previous shot's size, and before the notification, so
    // that receivers can read it.
    game->lastBigMatchSize = size;
    if (size > 0) {
        game->presentation.showBigMatchMessage(*this, size);
        game->notify(Game::MSG_ON_BIG_MATCH);
    }
}

void World::dropVisibleBubbles()
{
    for (Bo* bubble : bubbleList) {
        if (!isVisibleInGrid(*bubble))
            continue;
        // Does not go through scheduleForShot, so these drops leave matchResult unchanged.
        takeOffGrid(*bubble);
        bubble->setBits(Bo::FLAG_SOLVE_DROP);
        bubble->solve(SolveType::Drop, game->config.points.dropBubble);
    }
}

void World::showGameOverMessage()
{
    game->presentation.showGameOverMessage(*this);
}

void World::createRisingPoints(const Bo& bubble)
{
    if (!isInView(bubble))
        return;

    EntityPtr<RisingPoints> points;
    if (mRisingPointsPool.empty()) {
        points = makeEntity<RisingPoints>();
        // Needed just for new points; those from the pool were given their renderer when they were
        // made.
        game->presentation.addRenderer(*points);
    } else {
        points = std::move(mRisingPointsPool.back());
        mRisingPointsPool.pop_back();
    }
    points->setBubble(bubble);
    adopt(std::move(points));
}

void World::reuseRisingPoints(RisingPoints& points)
{
    // Keeps up to 51 for reuse. When the pool is full, the points are freed instead.
    if (mRisingPointsPool.size() < MAX_POOLED_RISING_POINTS)
        mRisingPointsPool.push_back(remove(points));
    else
        points.free();
}

} // namespace plinkaroo
