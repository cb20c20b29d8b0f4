#pragma once

#include "board/BubbleDef.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

/// The values are those of the level file.
enum class LevelObjective { ReachScore = 1, ClearBubbles, PopBubbles, FreeTargets };

/// "reach_score", "clear_bubbles", "pop_bubbles" or "free_targets".
std::string_view toText(LevelObjective objective);

/// So many bubbles of one code are to be popped or freed.
struct Target {
    int type = BubbleCode::NONE; ///< from 0 to BubbleCode::MAX - 1, also when it is not in use
    int amount = 0;

    bool isInUse() const { return amount > 0; }
    bool operator==(const Target&) const = default;
};

struct Objective {
    LevelObjective levelObjective = LevelObjective::ReachScore;
    std::array<Target, 3> targets{};
    /// For one, two and three stars.
    std::array<int, 3> scoreStars{};
    int numMoves = 0;

    bool operator==(const Objective&) const = default;
};

/// How a grid gets its colours at the start of an attempt.
struct LevelLayout {
    /// A colour that is listed twice is dealt twice as often.
    std::vector<int> colors;
    bool symmetricColors = false;
    bool symmetricLayout = false;
    /// The grid is played as it is stored.
    bool manual = false;
    bool optimizeMatches = false;

    bool operator==(const LevelLayout&) const = default;
};

struct LevelMeta {
    int id = 0;
    /// Empty when the level has none.
    std::string tutorial;
    /// "bg" and a number. The scenery follows the stage, not this.
    std::string theme;
    Objective objective;
    LevelLayout layout;

    /// For diagnostic reports.
    std::string toJson() const;

    bool operator==(const LevelMeta&) const = default;
};

/// One level as the level file holds it. Every code of its grid is below BubbleCode::MAX.
struct LevelData {
    LevelMeta meta;
    LevelGrid grid;
};

} // namespace plinkaroo
