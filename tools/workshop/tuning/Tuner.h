#pragma once

#include "board/LevelData.h"
#include "workshop/bot/Table.h"
#include "workshop/tuning/Curve.h"

#include <functional>
#include <span>

namespace plinkaroo {

/// What the workshop sets in a level's source.
struct Tuning {
    int numMoves = 0;
    std::array<int, 3> scoreStars{};
    int winningSeed = 0;
};

/// The runs of seeds that a measure may take, for tuning never uses them. One that no measure has used
/// gives a fresh look; the default has been used by many.
inline constexpr int FIRST_MEASURING_RUN = 5;
inline constexpr int LAST_MEASURING_RUN = 2000;
inline constexpr int DEFAULT_MEASURING_RUN = 9;

/// How the casual bot fares on a level, with seeds that tuning never uses.
struct Measurement {
    int attempts = 0;
    /// By the stars that they earned.
    std::array<int, 4> wins{};
    /// Attempts that met the objective, but failed for want of the first star's score.
    int shortOfScore = 0;
    /// The mean of the attempts, with time for a player to think.
    double seconds = 0;
    /// The median Attempt::pictureStanding.
    double pictureStanding = 1;

    int numWins() const;
    double winRate() const { return static_cast<double>(numWins()) / attempts; }
};

/// The number of moves, of those that the won `rehearsals` needed, with which the share of them that win
/// comes closest to `wantedRate`; on a tie, the larger. A win that needed every one of those moves counts
/// only if `winsAgain` says that its rehearsal, played again with just them, is won again: its last shot
/// then has no colour to swap for. It is an Error when no rehearsal won.
int closestMoves(std::span<const Attempt> rehearsals, double wantedRate,
                 const std::function<bool(size_t rehearsal)>& winsAgain);

/// Has the bots play one level over and over. Its answers depend on nothing but the level and the game.
class Tuner {
public:
    /// It replaces the table's level file.
    Tuner(Table& table, LevelData level) : mTable(table), mLevel(std::move(level)) {}

    /// Sets the moves for the designedWinRate(), and the star scores by what the bots score.
    Tuning tune();
    /// The first seed with which the careful bot wins three stars with room to spare, trying
    /// `formerSeed` first. It is an Error when the bot never wins them.
    int findWinningSeed(int formerSeed);
    /// The rows of the grid from `firstPictureRow` down are the level's picture. The seeds are those of
    /// the level in `run`.
    Measurement measure(int firstPictureRow, int run = DEFAULT_MEASURING_RUN);

private:
    Objective& objective() { return mLevel.meta.objective; }
    bool isOpeningLevel() const { return mLevel.meta.id <= NUM_OPENING_LEVELS; }
    bool isScoreLevel() { return objective().levelObjective == LevelObjective::ReachScore; }

    /// The level's part of a run of seeds.
    int seedOf(int run, int attempt) const;
    Attempt play(int seed, const Skill& skill, Table::Until until, int firstPictureRow = 0);
    /// The casual bot's attempts until they are decided.
    std::vector<Attempt> rehearse(int count, int run);

    void setScoreToReach();
    /// `rehearsals` are those of the tuning run, with ample moves.
    void setMoves(const std::vector<Attempt>& rehearsals);
    void setStars(const std::vector<Attempt>& attempts);

    Table& mTable;
    LevelData mLevel;
};

} // namespace plinkaroo
