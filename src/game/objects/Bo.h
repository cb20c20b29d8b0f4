#pragma once

#include "engine/core/Graph.h"
#include "game/objects/Go.h"

namespace plinkaroo {

class Bo;
class BubbleRenderer;

/// Links the bubbles in touching cells.
using BubbleGraph = Graph<Bo*>;
using BubbleNode = BubbleGraph::Node;
using BubbleList = std::vector<Bo*>;

/// How a bubble leaves the field.
enum class SolveType { None = -1, Pop = 1, Drop = 2, Collect = 3, Blast = 4 };
/// What a bubble's rising points are for. A blast counts as a pop.
enum class PointsKind { None = 0, Pop = 1, Drop = 2, Collect = 3, Bouncer = 4 };

/// One bubble: in the cannon, in flight, in the grid, or on its way out. It gives itself its movement
/// and its renderer.
class Bo final : public Go {
public:
    PLINKAROO_ENTITY(Bo, 27);

    /// The shot in flight has been told that it grazes this bubble.
    static constexpr int FLAG_BULLET_GRAZE = 1;
    /// Surrounded, so that no shot can reach it.
    static constexpr int FLAG_6_NEIGHBORS = 2;
    /// It has left the grid for good.
    static constexpr int FLAG_CLEARED = 4;
    /// Cleared, fired or raining.
    static constexpr int FLAG_AIRBORNE = 8;
    static constexpr int FLAG_SOLVE_SCHEDULED = 16;
    static constexpr int FLAG_SHINE_SCHEDULED = 32;
    /// What the last solve did to it.
    static constexpr int FLAG_SOLVE_MATCHED = 64;
    static constexpr int FLAG_SOLVE_POP = 128;
    static constexpr int FLAG_SOLVE_DROP = 256;
    static constexpr int FLAG_SOLVE_COLLECT = 512;
    static constexpr int FLAG_SOLVE_REVEAL = 1024;
    static constexpr int FLAG_SOLVE_DAMAGE = 2048;
    static constexpr int FLAG_SOLVE_CRACK = 4096;
    static constexpr int FLAG_SOLVE_BLAST = 8192;
    static constexpr int MASK_SOLVE_FLAGS = FLAG_SOLVE_MATCHED | FLAG_SOLVE_POP | FLAG_SOLVE_DROP |
                                            FLAG_SOLVE_COLLECT | FLAG_SOLVE_REVEAL | FLAG_SOLVE_DAMAGE |
                                            FLAG_SOLVE_CRACK | FLAG_SOLVE_BLAST;

    explicit Bo(int bubbleCode);

    /// Whether any of them is set.
    bool hasBits(int bits) const { return (mFlags & bits) != 0; }
    void setBits(int bits) { mFlags |= bits; }
    void clearBits(int bits) { mFlags &= ~bits; }
    void set6Neighbors();

    Point getCell() const { return cell; }
    BubbleRenderer& renderer() const { return *mRenderer; }

    /// Stops, and is held in its `cell` by a spring from now on.
    void settle();
    /// Schedules the bubble's end for when `solveDelay` has run out, and cancels a shine.
    void solve(SolveType type, int solvePoints);
    void shine(double delay);
    /// Shows the hit that a breakable bubble has just taken.
    void crumble();

    /// Starts to fall, at a speed that the attempt's generator draws from the given ranges.
    template <typename Impulse>
    void launch(const Impulse& ranges)
    {
        launch({ranges.impulseHorizontalMin, ranges.impulseVerticalMin},
               {ranges.impulseHorizontalMax, ranges.impulseVerticalMax});
    }
    /// For its first bounce on the floor.
    void giveDropPoints() { bookPoints(); }

    int code;
    Point cell{-1, -1};
    /// Null unless it is in the grid.
    BubbleNode* gn = nullptr;

    SolveType solveType = SolveType::None;
    /// Written by the solver, and kept from one solve to the next.
    double solveDelay = 0;
    int points = 0;
    PointsKind pointsKind = PointsKind::None;

private:
    void init() override;
    void onTick(double dt) override;

    void leave();
    void pop();
    void blast();
    void collect();
    void drop();
    void launch(Vec2 impulseMin, Vec2 impulseMax);
    void bookPoints();

    BubbleRenderer* mRenderer = nullptr;
    int mFlags = 0;
    double mShineDelay = 0;
};

} // namespace plinkaroo
