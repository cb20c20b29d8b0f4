#pragma once

#include "board/BubbleCode.h"
#include "engine/core/Geometry.h"

#include <array>
#include <bitset>
#include <optional>
#include <vector>

namespace plinkaroo {

/// The part of the grid that is in view, as a player holds it in mind: light to copy, and quick to try
/// a shot on. It knows no concealed colour, and takes whatever touches its top row to be held.
class Board {
public:
    /// What a shot is expected to do, in bubbles.
    struct Effect {
        int popped = 0;
        int dropped = 0;
        /// Of those: the collectibles, the bubbles in their way, and those of the colour asked for.
        int collected = 0;
        int nearCollectibles = 0;
        int wanted = 0;
        /// Concealed bubbles uncovered, and hits on breakables.
        int weakened = 0;
        /// The size of the shot's colour group, when the shot stays in the grid; else 0.
        int leftBehind = 0;
    };

    /// `top` is the view's upper edge in the world.
    Board(double top, bool showsCeiling);

    /// For a cell in view.
    void add(Point cell, int code);
    bool isEmpty() const { return mOccupied.none(); }
    /// Whether they show the same.
    bool operator==(const Board& other) const = default;

    /// The cell in which each shot would land: none for one that leaves the view.
    std::vector<std::optional<Point>> trace(Vec2 cannon, const std::vector<Vec2>& directions) const;
    /// Lands a shot in a free cell, and carries out what follows.
    Effect play(Point cell, int color, int wantedColor);

private:
    /// Two rows take 23 bits, with a spare one after each, so that the neighbours of every cell lie 1,
    /// 11 and 12 bits before and after it.
    using Cells = std::bitset<192>;
    struct Surface {
        Point cell;
        Vec2 center;
    };

    static Cells around(const Cells& cells);
    static Cells flood(Cells reached, const Cells& within);

    bool holds(Point cell) const;
    int indexOf(Point cell) const;
    Cells rowOf(int row) const;

    std::optional<Point> follow(Ray ray, const std::vector<Surface>& surface) const;
    std::optional<Point> nearestFreeCell(const std::array<Point, 6>& cells, Vec2 position) const;
    Cells blastedBy(Point cell) const;
    Cells hitBreakables(const Cells& touched);
    void remove(const Cells& cells);

    double mTop;
    bool mShowsCeiling;
    int mTopRow;

    Cells mOccupied;
    std::array<Cells, BubbleCode::MAX_COLOR> mColors;
    /// By hit points left, from 1 up.
    std::array<Cells, 3> mBreakables;
    Cells mConcealed;
    Cells mLineBlasts;
    Cells mCollectibles;
};

} // namespace plinkaroo
