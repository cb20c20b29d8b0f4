#pragma once

#include "workshop/bot/Planner.h"

namespace plinkaroo {

class Game;
class HeadlessPlatform;

/// Plays one attempt of any live Game as a player does: it looks at the screen, and taps.
///
///     Bot bot(CAREFUL);
///     while (game.gamePhase != GamePhase::Over) {
///         bot.act(game, platform);
///         runtime.frame();
///     }
class Bot {
public:
    /// The seed decides its slips, and nothing in the game.
    explicit Bot(const Skill& skill, int seed = 1) : mSkill(skill), mRandom(seed) {}

    /// Ask before every frame. When it is time for a swap or a shot, says at which window pixel to
    /// press and release.
    std::optional<Vec2> nextTap(const Game& game);
    /// Asks, and taps there.
    void act(const Game& game, HeadlessPlatform& device);

private:
    bool isReady(const Game& game) const;

    Skill mSkill;
    Random mRandom;
    /// The shot that follows a swap.
    std::optional<Vec2> mPlannedDirection;
    int mFramesToWait = 0;
};

/// What the screen shows of a game.
Sight lookAt(const Game& game);

} // namespace plinkaroo
