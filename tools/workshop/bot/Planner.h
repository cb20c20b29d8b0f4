#pragma once

#include "board/LevelData.h"
#include "engine/core/Random.h"
#include "workshop/bot/Board.h"

namespace plinkaroo {

/// Everything that the bot knows when it chooses a shot, all of which is on the screen.
struct Sight {
    Board board;
    /// In the world.
    Vec2 cannon;
    int color = BubbleCode::INVALID;
    /// Invalid at the last move.
    int nextColor = BubbleCode::INVALID;
    LevelObjective objective = LevelObjective::ClearBubbles;
    /// Of a "pop_bubbles" level.
    int wantedColor = BubbleCode::INVALID;
};

/// How well the bot plays.
struct Skill {
    /// The standard deviation of its aim, in degrees.
    double aimError = 0;
    /// That of its opinion of a shot, in bubbles.
    double misjudgement = 0;
    /// The chances that it thinks of the walls, and of the other colour, at a move.
    double considersBankShots = 1;
    double considersSwap = 1;
    /// For how many of its best shots it also works out the shot after.
    int foresight = 0;
    /// Whether it lets the field come to rest before each shot.
    bool isPatient = false;
};

inline constexpr Skill CAREFUL{.foresight = 5, .isPatient = true};
inline constexpr Skill CASUAL{
    .aimError = 1.5, .misjudgement = 1, .considersBankShots = 0.4, .considersSwap = 0.6};

struct Plan {
    bool swaps = false;
    /// A unit vector.
    Vec2 direction{0, -1};
};

Plan planShot(const Sight& sight, const Skill& skill, Random& random);

} // namespace plinkaroo
