#pragma once

#include "game/objects/Bo.h"
#include "game/solver/Pool.h"

namespace plinkaroo {

/// The sum of what one shot has caused.
struct Solution {
    /// A line blast fired, a collectible next to the shot was collected, or a group popped.
    bool success = false;
    /// Effects of any kind: a bubble that is revealed and dropped counts twice.
    int numTotal = 0;
    /// Bubbles that leave the grid; and those of them that are coloured or concealed.
    int numCleared = 0;
    int numStandardCleared = 0;
    /// Blasted bubbles count, and so does a shot that a breakable bubble has used up.
    int numPopped = 0;
    int numDropped = 0;
    int numCollected = 0;
    int numRevealed = 0;
    /// Breakable bubbles that were hit and keep a hit point; and those that lost their last.
    int numDamaged = 0;
    int numCracked = 0;
    int numLineBlastTriggered = 0;
    /// How long the blasts and pops take, in seconds.
    double duration = 0;

    void reset() { *this = {}; }
};

/// Decides what a snapped shot causes. It writes solve marks, delays and codes on the bubbles and cuts
/// those that go out of the graph; World::solveAt() acts on the marks.
///
/// Solver.cpp holds the rules, and SolverIslands.cpp the search for what they have cut off.
class Solver final : public GameEntity {
public:
    PLINKAROO_ENTITY(Solver, 26);

    Solver();

    /// For a shot that is in the grid and the graph. Allocates nothing once the pools have grown.
    void solve(Bo& shot);

    Solution solution;

private:
    using GroupList = std::vector<BubbleList*>;

    enum Slot {
        SLOT_COUNT_CONCEALED,
        SLOT_COUNT_LINEBLAST,
        SLOT_COUNT_BREAKABLE,
        SLOT_COUNT_COLLECTIBLE,
        SLOT_MAX,
    };

    static std::optional<Slot> slotOf(int code);

    void init() override;

    BubbleList& matchAdjacent(const Bo& shot, Slot kind);
    BubbleList& matchRegularBubble(Bo& seed);
    void collectSameCode(Bo& seed, BubbleList& out);
    void markOnly(const BubbleList& bubbles);
    void findOutline(const BubbleList& group, BubbleList& outline);
    void addNeighborsToOutline(const Bo& bubble);

    void testForAdjacentLineBlast(Bo& shot);
    BubbleList& scanRow(Bo& lineBlast);
    void blast(Bo& bubble);
    void testForAdjacentCollectible(Bo& shot);
    void testForAdjacentBreakable(Bo& shot);
    void testForAdjacentConcealed(Bo& shot, const BubbleList& group);
    void popMatched(Bo& shot, const BubbleList& group);
    void timePopWave(Bo& shot, size_t groupSize);
    void spreadDelays(const BubbleList& group);
    void consumeShot(Bo& shot);

    void unlink(Bo& bubble);
    void clear(Bo& bubble, int marks);
    void pop(Bo& bubble);
    void markCollected(Bo& bubble);
    void revealConcealedBubble(Bo& bubble);

    void findIslands();
    GroupList& findGroups(const BubbleList& bubbles);
    bool isGroupFloating(const BubbleList& group);
    bool isGroupAttachedToCeiling(const BubbleList& group);
    void storeIsland(const BubbleList& group);

    /// The neighbours of what this solve has removed: where the search for islands starts.
    BubbleList mMatchOutline;
    /// Never fewer than the grid holds, so that 0 saves a search.
    std::array<int, SLOT_MAX> mBubbleCountPerType{};
    Pool<BubbleList> mBoGroupPool;
    Pool<GroupList> mBoGroupListPool;
};

} // namespace plinkaroo
