#pragma once

namespace plinkaroo {

/// A bubble's kind is one integer. Codes above a base carry its hit points, hidden colour or kind.
struct BubbleCode {
    static constexpr int NONE = 0;
    static constexpr int COLOR1 = 1;  ///< red
    static constexpr int COLOR2 = 2;  ///< yellow
    static constexpr int COLOR3 = 3;  ///< green
    static constexpr int COLOR4 = 4;  ///< blue
    static constexpr int COLOR5 = 5;  ///< purple
    static constexpr int COLOR6 = 6;  ///< orange
    static constexpr int COLOR7 = 7;  ///< turquoise
    static constexpr int RAINBOW = 9; ///< reserved: it has no rule and no picture
    static constexpr int OBSTACLE = 10;
    static constexpr int BREAKABLE = 20; ///< plus hit points
    static constexpr int LINEBLAST = 30;
    static constexpr int CONCEALED = 40;   ///< plus the hidden colour
    static constexpr int COLLECTIBLE = 50; ///< plus the kind, 1 to 3

    /// The sizes of tables indexed by code and by colour.
    static constexpr int MAX = 60;
    static constexpr int MAX_COLOR = 8;
    /// What a getter gives for a code without that property.
    static constexpr int INVALID = -1;

    static constexpr bool isEmpty(int code) { return code == NONE; }
    /// A colour that shows; a concealed one does not count.
    static constexpr bool isStandard(int code) { return code > NONE && code < MAX_COLOR; }
    static constexpr bool isSpecial(int code) { return code > MAX_COLOR; }
    static constexpr bool isRainbow(int code) { return code == RAINBOW; }
    static constexpr bool isObstacle(int code) { return code == OBSTACLE; }
    static constexpr bool isBreakable(int code) { return code >= BREAKABLE && code < LINEBLAST; }
    static constexpr bool isLineblast(int code) { return code == LINEBLAST; }
    static constexpr bool isConcealed(int code) { return code >= CONCEALED && code < COLLECTIBLE; }
    static constexpr bool isCollectible(int code) { return code >= COLLECTIBLE; }
    /// Standard or concealed: what an objective counts as a coloured bubble.
    static constexpr bool isColored(int code) { return isStandard(code) || isConcealed(code); }

    static constexpr int getColor(int code)
    {
        if (isConcealed(code))
            return code - CONCEALED;
        return isStandard(code) ? code : INVALID;
    }
    static constexpr int getHitPoints(int code) { return isBreakable(code) ? code - BREAKABLE : INVALID; }
    static constexpr int getCollectible(int code)
    {
        return isCollectible(code) ? code - COLLECTIBLE : INVALID;
    }
};

} // namespace plinkaroo
