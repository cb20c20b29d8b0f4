#pragma once

#include "engine/graphics/Image.h"

#include <map>
#include <optional>

namespace plinkaroo {

class Game;

/// Reads a level of plain bubbles off a picture of the play screen.
class BoardReader {
public:
    struct Bubble {
        int column = 0;
        int row = 0;
        int color = 0;
        bool operator==(const Bubble&) const = default;
    };
    struct Reading {
        /// How far the camera has moved down from the ceiling, in world units.
        double scroll = 0;
        std::vector<Bubble> bubbles;
        int cannonColor = 0;
        bool operator==(const Reading&) const = default;
    };

    /// Learns the layout and the looks of each colour from a game that shows them under its ceiling.
    BoardReader(const Game& game, const Image& picture);

    Reading read(const Image& view) const;
    /// Where to click for a good shot; with no bubble in sight, for a blind one.
    Vec2 aim(const Reading& reading) const;

private:
    /// Pixels from all over a bubble.
    using Swatch = std::vector<std::uint32_t>;

    Vec2 centerInWindow(Point cell, double scroll) const;
    Swatch swatchAt(const Image& view, Vec2 center) const;
    /// The colour that is most like it, if that is within the mean distance.
    std::optional<int> colorOf(const Swatch& swatch, double tolerance) const;
    std::vector<Bubble> findBubbles(const Image& view, double scroll) const;
    Vec2 chooseDirection(const Reading& reading) const;

    double mZoom;
    Vec2 mCannonInWindow;
    Vec2 mCannon;
    double mViewTop;
    std::map<int, Swatch> mSwatches;
};

} // namespace plinkaroo
