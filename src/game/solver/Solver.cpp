/*
 * Works out what one landed shot causes by applying the rules in a fixed order, each to the graph
 * as the earlier ones left it. The rules put flags and delays on the bubbles, add to `solution`
 * and unlink what goes. Neighbours of removed bubbles gather in mMatchOutline, from which
 * findIslands() starts at the end. The working lists are borrowed from the pools and all go back
 * together, so no reference to one may be used after solve(). The counts per type last from one
 * solve to the next.
 */
#include "game/solver/Solver.h"

#include "board/C.h"
#include "game/Game.h"
#include "game/world/World.h"

#include <algorithm>
#include <utility>

namespace plinkaroo {
namespace {

constexpr size_t OUTLINE_CAPACITY = 256;
constexpr size_t GROUP_CAPACITY = 32;
constexpr size_t GROUP_LIST_CAPACITY = 4;

double popWaveDuration(size_t groupSize, const Config::Pop& pop)
{
    if (std::cmp_greater_equal(groupSize, pop.size.large))
        return pop.duration.large;
    return std::cmp_greater_equal(groupSize, pop.size.medium) ? pop.duration.medium : pop.duration.small;
}

} // namespace

Solver::Solver() : mBoGroupPool(GROUP_CAPACITY), mBoGroupListPool(GROUP_LIST_CAPACITY)
{
    becomeLive(ENTITY_TYPE);
    mMatchOutline.reserve(OUTLINE_CAPACITY);
}

// The first test that holds decides, so a concealed bubble is counted as concealed whatever else
// its code would match.
std::optional<Solver::Slot> Solver::slotOf(int code)
{
    if (BubbleCode::isConcealed(code))
        return SLOT_COUNT_CONCEALED;
    if (BubbleCode::isLineblast(code))
        return SLOT_COUNT_LINEBLAST;
    if (BubbleCode::isBreakable(code))
        return SLOT_COUNT_BREAKABLE;
    if (BubbleCode::isCollectible(code))
        return SLOT_COUNT_COLLECTIBLE;
    return std::nullopt;
}

void Solver::init()
{
    for (const Bo* bubble : world->bubbleList) {
        if (const auto slot = slotOf(bubble->code))
            ++mBubbleCountPerType[*slot];
    }
}

void Solver::solve(Bo& shot)
{
    solution.reset();
    mMatchOutline.clear();
    for (Bo* bubble : world->bubbleList)
        bubble->clearBits(Bo::MASK_SOLVE_FLAGS);

    // Each rule cuts what it removes out of the graph at once, so the later ones no longer see it.
    testForAdjacentLineBlast(shot);
    testForAdjacentCollectible(shot);
    testForAdjacentBreakable(shot);
    const BubbleList& group = matchRegularBubble(shot);
    // The outline is read from the members' arcs, so it has to be taken before popMatched()
    // unlinks them.
    findOutline(group, mMatchOutline);
    testForAdjacentConcealed(shot, group);
    popMatched(shot, group);
    consumeShot(shot);
    findIslands();

    mBoGroupPool.reuse();
    mBoGroupListPool.reuse();
}

// Gathers the matches before anything acts on them, so that callers can unlink or recode bubbles
// without disturbing the arcs that are walked here. The list is fresh even when nothing matches,
// and the caller may add to it.
BubbleList& Solver::matchAdjacent(const Bo& shot, Slot kind)
{
    BubbleList& matches = mBoGroupPool.next();
    if (mBubbleCountPerType[kind] == 0)
        return matches;

    for (const BubbleNode* neighbor : shot.gn->arcs()) {
        if (slotOf(neighbor->value->code) == kind)
            matches.push_back(neighbor->value);
    }
    return matches;
}

BubbleList& Solver::matchRegularBubble(Bo& seed)
{
    BubbleList& group = mBoGroupPool.next();
    world->graph.clearMarks();
    if (BubbleCode::isStandard(seed.code))
        collectSameCode(seed, group);
    if (std::ssize(group) < C::MIN_MATCH)
        group.clear();
    return group;
}

// Leaves clearing the marks to the caller: findGroups() keeps them from seed to seed, so that no
// group is gathered twice.
void Solver::collectSameCode(Bo& seed, BubbleList& out)
{
    world->graph.depthFirst(
        *seed.gn, [&](const BubbleNode& node) { out.push_back(node.value); },
        [&](const BubbleNode& node) { return node.value->code == seed.code; });
}

void Solver::markOnly(const BubbleList& bubbles)
{
    world->graph.clearMarks();
    for (const Bo* bubble : bubbles)
        world->graph.mark(*bubble->gn);
}

// Marks stand for the members and for what `outline` already holds, so a bubble that touches two
// members is added once.
void Solver::findOutline(const BubbleList& group, BubbleList& outline)
{
    BubbleGraph& graph = world->graph;
    markOnly(group);
    for (const Bo* known : outline)
        graph.mark(*known->gn);

    for (const Bo* member : group) {
        for (BubbleNode* neighbor : member->gn->arcs()) {
            if (!graph.isMarked(*neighbor)) {
                graph.mark(*neighbor);
                outline.push_back(neighbor->value);
            }
        }
    }
}

// Must run before the bubble is unlinked. It may add duplicates, which findGroups() passes over by
// their marks.
void Solver::addNeighborsToOutline(const Bo& bubble)
{
    for (const BubbleNode* neighbor : bubble.gn->arcs())
        mMatchOutline.push_back(neighbor->value);
}

void Solver::testForAdjacentLineBlast(Bo& shot)
{
    for (Bo* lineBlast : matchAdjacent(shot, SLOT_COUNT_LINEBLAST)) {
        ++solution.numLineBlastTriggered;
        solution.success = true;
        solution.duration = game->config.blast.wait;

        const BubbleList& row = scanRow(*lineBlast);
        findOutline(row, mMatchOutline);
        for (Bo* bubble : row)
            blast(*bubble);
    }
}

BubbleList& Solver::scanRow(Bo& lineBlast)
{
    const Config& config = game->config;
    BubbleList& row = mBoGroupPool.next();
    row.push_back(&lineBlast);

    for (const Point& step : {Point(-1, 0), Point(1, 0)}) {
        // Empty cells count too: a bubble three cells away waits for pop.delay plus 2 *
        // blast.bubbleDelay, whether or not the two cells between are filled.
        int numCellsBetween = 0;
        for (Point cell = lineBlast.cell + step; world->grid.contains(cell);
             cell += step, ++numCellsBetween) {
            if (Bo* bubble = world->grid[cell]) {
                bubble->solveDelay = config.pop.delay + numCellsBetween * config.blast.bubbleDelay;
                row.push_back(bubble);
            }
        }
    }
    return row;
}

void Solver::blast(Bo& bubble)
{
    // Two line blasts may share a row.
    if (bubble.hasBits(Bo::FLAG_SOLVE_BLAST))
        return;

    // The pop flag also tells consumeShot() and storeIsland() that this bubble is already gone.
    clear(bubble, Bo::FLAG_SOLVE_POP | Bo::FLAG_SOLVE_BLAST);
    if (BubbleCode::isCollectible(bubble.code))
        markCollected(bubble);
    else
        ++solution.numPopped;
}

void Solver::testForAdjacentCollectible(Bo& shot)
{
    for (Bo* collectible : matchAdjacent(shot, SLOT_COUNT_COLLECTIBLE)) {
        addNeighborsToOutline(*collectible);
        clear(*collectible, Bo::FLAG_SOLVE_COLLECT);
        markCollected(*collectible);
        solution.success = true;
    }
}

void Solver::testForAdjacentBreakable(Bo& shot)
{
    for (Bo* breakable : matchAdjacent(shot, SLOT_COUNT_BREAKABLE)) {
        breakable->code = std::max(breakable->code - 1, BubbleCode::BREAKABLE);
        // Judged by the lowered code. A bubble that keeps a hit point stays in the graph and in
        // its type's count.
        if (BubbleCode::getHitPoints(breakable->code) > 0) {
            breakable->setBits(Bo::FLAG_SOLVE_DAMAGE);
            ++solution.numDamaged;
            ++solution.numTotal;
        } else {
            addNeighborsToOutline(*breakable);
            clear(*breakable, Bo::FLAG_SOLVE_CRACK);
            ++solution.numCracked;
            --mBubbleCountPerType[SLOT_COUNT_BREAKABLE];
        }
    }
}

void Solver::testForAdjacentConcealed(Bo& shot, const BubbleList& group)
{
    BubbleList& touched = matchAdjacent(shot, SLOT_COUNT_CONCEALED);
    // The group's outline brings in bubbles of every kind, hence the test in the loop below.
    // Matching is over by now, so a revealed colour cannot join the group that revealed it.
    if (mBubbleCountPerType[SLOT_COUNT_CONCEALED] > 0)
        findOutline(group, touched);

    for (Bo* bubble : touched) {
        if (BubbleCode::isConcealed(bubble->code))
            revealConcealedBubble(*bubble);
    }
}

void Solver::popMatched(Bo& shot, const BubbleList& group)
{
    if (group.empty())
        return;

    // The flags come first because the pop wave spreads only through matched bubbles. Both delay
    // steps walk the arcs, so the popping has to wait for them.
    for (Bo* member : group)
        member->setBits(Bo::FLAG_SOLVE_MATCHED);
    timePopWave(shot, group.size());
    spreadDelays(group);

    for (Bo* member : group)
        pop(*member);
    solution.success = true;
}

void Solver::timePopWave(Bo& shot, size_t groupSize)
{
    const Config::Pop& tuning = game->config.pop;
    const double duration = popWaveDuration(groupSize, tuning);
    solution.duration = std::max(solution.duration, duration);

    int numBefore = 0;
    world->graph.clearMarks();
    world->graph.breadthFirst(
        *shot.gn,
        [&](const BubbleNode& node) {
            // Members pop one by one, outward from the shot. With 4 members and a duration of 0.4
            // they start 0, 0.1, 0.2 and 0.3 after the common delay.
            node.value->solveDelay = tuning.delay + numBefore++ * duration / static_cast<double>(groupSize);
        },
        [](const BubbleNode& node) { return node.value->hasBits(Bo::FLAG_SOLVE_MATCHED); });
}

void Solver::spreadDelays(const BubbleList& group)
{
    // Every bubble takes the delay of the nearest member, so that it drops when that one pops.
    BubbleGraph& graph = world->graph;
    BubbleList& queue = mBoGroupPool.next();
    // A copy, since the queue grows far beyond the group while popMatched() still needs the
    // members alone.
    queue = group;
    markOnly(group);

    // Goes by index because push_back() may move the list's storage. `reached` refers to the
    // bubble itself and stays valid.
    for (size_t i = 0; i < queue.size(); ++i) {
        const Bo& reached = *queue[i];
        for (BubbleNode* neighbor : reached.gn->arcs()) {
            if (!graph.isMarked(*neighbor)) {
                graph.mark(*neighbor);
                neighbor->value->solveDelay = reached.solveDelay;
                queue.push_back(neighbor->value);
            }
        }
    }
}

// A shot that hit a breakable bubble is used up even without a match. The flag keeps one that was
// blasted or popped with its group from being counted twice.
void Solver::consumeShot(Bo& shot)
{
    if (solution.numDamaged + solution.numCracked > 0 && !shot.hasBits(Bo::FLAG_SOLVE_POP))
        pop(shot);
}

void Solver::unlink(Bo& bubble)
{
    world->graph.unlink(*bubble.gn);
}

// Shared by every way of leaving the grid. The counts per type are left to the callers.
void Solver::clear(Bo& bubble, int marks)
{
    unlink(bubble);
    bubble.setBits(marks);
    ++solution.numTotal;
    ++solution.numCleared;
    solution.numStandardCleared += BubbleCode::isColored(bubble.code);
}

void Solver::pop(Bo& bubble)
{
    clear(bubble, Bo::FLAG_SOLVE_POP);
    ++solution.numPopped;
}

// Does not unlink: its callers have already put the bubble through clear().
void Solver::markCollected(Bo& bubble)
{
    bubble.setBits(Bo::FLAG_SOLVE_COLLECT);
    ++solution.numCollected;
    --mBubbleCountPerType[SLOT_COUNT_COLLECTIBLE];
}

// Leaves the links alone, so a bubble that stays in the graph is grouped by its new code in
// findIslands().
void Solver::revealConcealedBubble(Bo& bubble)
{
    bubble.code = BubbleCode::getColor(bubble.code);
    bubble.setBits(Bo::FLAG_SOLVE_REVEAL);
    ++solution.numRevealed;
    ++solution.numTotal;
    --mBubbleCountPerType[SLOT_COUNT_CONCEALED];
}

} // namespace plinkaroo
