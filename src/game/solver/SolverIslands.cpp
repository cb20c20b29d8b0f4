#include "game/solver/Solver.h"

#include "game/world/World.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// By its cell, since a shot may have knocked the bubble itself out of its row for a moment.
bool isInTopRow(const Bo* bubble)
{
    return bubble->cell.y == 0;
}

} // namespace

void Solver::findIslands()
{
    GroupList& loose = mBoGroupListPool.next();
    for (BubbleList* group : findGroups(mMatchOutline)) {
        if (std::ranges::any_of(*group, isInTopRow))
            continue;
        if (isGroupFloating(*group))
            storeIsland(*group);
        else if (!isGroupAttachedToCeiling(*group))
            loose.push_back(group);
    }

    // A loose group takes along all that is linked to it.
    BubbleList& cutOff = mBoGroupPool.next();
    world->graph.clearMarks();
    for (const BubbleList* group : loose)
        world->graph.depthFirst(*group->front()->gn,
                                [&](const BubbleNode& node) { cutOff.push_back(node.value); });
    storeIsland(cutOff);
}

Solver::GroupList& Solver::findGroups(const BubbleList& bubbles)
{
    GroupList& groups = mBoGroupListPool.next();
    world->graph.clearMarks();
    for (Bo* seed : bubbles) {
        if (world->graph.isMarked(*seed->gn))
            continue;
        groups.push_back(&mBoGroupPool.next());
        collectSameCode(*seed, *groups.back());
    }
    return groups;
}

bool Solver::isGroupFloating(const BubbleList& group)
{
    markOnly(group);
    const auto isMember = [this](const BubbleNode* node) { return world->graph.isMarked(*node); };
    return std::ranges::all_of(
        group, [&](const Bo* member) { return std::ranges::all_of(member->gn->arcs(), isMember); });
}

bool Solver::isGroupAttachedToCeiling(const BubbleList& group)
{
    world->graph.clearMarks();
    return !world->graph.depthFirst(*group.front()->gn,
                                    [](const BubbleNode& node) { return !isInTopRow(node.value); });
}

void Solver::storeIsland(const BubbleList& group)
{
    for (Bo* bubble : group) {
        // What an earlier rule has cut out looks like an island too.
        if (bubble->hasBits(Bo::FLAG_SOLVE_POP | Bo::FLAG_SOLVE_CRACK | Bo::FLAG_SOLVE_COLLECT))
            continue;

        clear(*bubble, Bo::FLAG_SOLVE_DROP);
        ++solution.numDropped;
        if (BubbleCode::isCollectible(bubble->code))
            markCollected(*bubble);
        else if (BubbleCode::isConcealed(bubble->code))
            revealConcealedBubble(*bubble);
    }
}

} // namespace plinkaroo
