#include "workshop/tuning/Tuner.h"

#include "bake/levels/LevelFileWriter.h"
#include "board/LevelBytes.h"
#include "board/StageInfo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plinkaroo {
namespace {

/// Each purpose has its own run of seeds, and each level its own part of that.
constexpr int SEEDS_PER_LEVEL = 1000;
constexpr int SEEDS_PER_RUN = SEEDS_PER_LEVEL * StageInfo::NUM_LEVELS;
constexpr int SCORING_RUN = 1;
constexpr int TUNING_RUN = 3;
static_assert(TUNING_RUN < FIRST_MEASURING_RUN && LAST_MEASURING_RUN < INT32_MAX / SEEDS_PER_RUN - 1);

constexpr int NUM_SCORING_ATTEMPTS = 16;
constexpr int NUM_MEASURING_ATTEMPTS = 40;
/// A level's moves are chosen from so many rehearsals that their own error, at most 1.6 % either way, adds
/// little to that of a measure.
constexpr int NUM_TUNING_ATTEMPTS = 1000;
/// Where a few per cent matter: on a level that is to be won by everybody, on one that looks too hard,
/// and on a stage's picture, which is to be its hardest level. 200 attempts tell a rate to about 3.5 %.
constexpr int NUM_CLOSE_MEASURING_ATTEMPTS = 200;
static_assert(NUM_TUNING_ATTEMPTS <= SEEDS_PER_LEVEL);
constexpr double WORRYING_RATE = 0.15;

constexpr int NUM_CAREFUL_WINS = 5;
constexpr int MAX_CAREFUL_ATTEMPTS = 60;

/// An attempt with these shows how many moves it needs.
constexpr int AMPLE_MOVES = 90;
/// From about one minute to about four.
constexpr int FEWEST_MOVES = 15;
constexpr int MOST_MOVES = 60;
/// On top of the most that the bot needed on an opening level, for those who play worse than it does.
constexpr int OPENING_SPARE_MOVES = 6;
constexpr int UNREACHABLE_SCORE = 1'000'000'000;
constexpr double SECONDS_TO_THINK = 2.5;

/// The score to reach, as a share of a poor score for clearing the whole grid, so that a player runs out
/// of moves and hardly ever of bubbles. Then the stars on the way to it.
constexpr double SHARE_TO_REACH = 0.78;
constexpr std::array STARS_ON_THE_WAY{0.2, 0.7, 1.0};
/// The first star, as a share of the lowest score with which the objective was ever met.
constexpr double FIRST_STAR_SHARE = 0.4;
/// The others, as shares of the careful bot's usual final score.
constexpr double SECOND_STAR_SHARE = 0.65;
constexpr double THIRD_STAR_SHARE = 1;
constexpr double OPENING_DISCOUNT = 0.65;

/// What a stored win has to spare, so that it outlasts small changes to the game.
constexpr int SPARE_MOVES = 2;
constexpr double SPARE_SCORE = 1.05;

/// Rounded down to two leading digits.
int roundScore(double score)
{
    int step = 10;
    while (score >= 100 * step)
        step *= 10;
    return std::max(1, static_cast<int>(score / step)) * step;
}

/// The score that this share of the attempts stays below.
int scoreAt(double share, std::vector<Attempt> attempts)
{
    std::ranges::sort(attempts, {}, &Attempt::score);
    return attempts.at(static_cast<size_t>(share * static_cast<double>(attempts.size()))).score;
}

} // namespace

int Measurement::numWins() const
{
    return std::reduce(wins.begin(), wins.end());
}

Tuning Tuner::tune()
{
    objective().scoreStars = {1, 2, UNREACHABLE_SCORE};
    if (isScoreLevel())
        setScoreToReach();

    objective().numMoves = AMPLE_MOVES;
    const auto attempts = rehearse(NUM_TUNING_ATTEMPTS, TUNING_RUN);
    setMoves(attempts);
    if (!isScoreLevel())
        setStars(attempts);
    return {objective().numMoves, objective().scoreStars, findWinningSeed(1)};
}

void Tuner::setScoreToReach()
{
    objective().numMoves = MOST_MOVES;
    const auto attempts = rehearse(NUM_SCORING_ATTEMPTS, SCORING_RUN);
    // The harder the level, the less poor: few moves suffice for the lucky, and it would be too short.
    const double poor = (1 - designedWinRate(mLevel.meta)) / 2;
    const double toReach = SHARE_TO_REACH * scoreAt(poor, attempts);
    std::ranges::transform(STARS_ON_THE_WAY, objective().scoreStars.begin(),
                           [&](double share) { return roundScore(share * toReach); });
}

int closestMoves(std::span<const Attempt> rehearsals, double wantedRate,
                 const std::function<bool(size_t rehearsal)>& winsAgain)
{
    std::vector<int> needed;
    for (const Attempt& rehearsal : rehearsals) {
        if (rehearsal.won)
            needed.push_back(rehearsal.movesUsed);
    }
    if (needed.empty())
        throw Error("the casual bot never wins");
    std::ranges::sort(needed);
    std::vector<int> steps;
    std::ranges::unique_copy(needed, std::back_inserter(steps));

    const auto countWinsWith = [&](int moves) {
        int numWins = 0;
        for (size_t i = 0; i < rehearsals.size(); ++i) {
            const Attempt& rehearsal = rehearsals[i];
            if (rehearsal.won && rehearsal.movesUsed <= moves)
                numWins += rehearsal.movesUsed < moves || winsAgain(i);
        }
        return numWins;
    };

    // The share of wins steps up at each number of moves that a rehearsal needed, often by several
    // rehearsals at once; the step that comes closest to the design is taken. Counting as if every win
    // had moves to spare finds the first step to reach it. With none to spare a win may be lost, so the
    // closest step is that one or a neighbour.
    const double wanted = wantedRate * static_cast<double>(rehearsals.size());
    const auto reaches = [&](int moves) {
        return static_cast<double>(std::ranges::upper_bound(needed, moves) - needed.begin()) >= wanted;
    };
    const size_t first =
        std::min(static_cast<size_t>(std::ranges::find_if(steps, reaches) - steps.begin()), steps.size() - 1);
    int moves = 0;
    double miss = INFINITE;
    for (size_t step = first == 0 ? 0 : first - 1; step <= std::min(first + 1, steps.size() - 1); ++step) {
        // On a tie, the kinder one.
        const double stepMiss = std::abs(countWinsWith(steps[step]) - wanted);
        if (stepMiss <= miss)
            std::tie(moves, miss) = std::pair(steps[step], stepMiss);
    }
    return moves;
}

void Tuner::setMoves(const std::vector<Attempt>& rehearsals)
{
    // With just the moves that it needs, an attempt goes as before up to its last shot.
    const auto winsAgain = [&](size_t rehearsal) {
        objective().numMoves = rehearsals[rehearsal].movesUsed;
        const bool won =
            play(seedOf(TUNING_RUN, static_cast<int>(rehearsal)), CASUAL, Table::Until::Decided).won;
        objective().numMoves = AMPLE_MOVES;
        return won;
    };
    const int moves = closestMoves(rehearsals, designedWinRate(mLevel.meta), winsAgain);
    objective().numMoves =
        std::clamp(moves + (isOpeningLevel() ? OPENING_SPARE_MOVES : 0), FEWEST_MOVES, MOST_MOVES);
}

void Tuner::setStars(const std::vector<Attempt>& attempts)
{
    std::vector<Attempt> wins;
    for (int seed = 1; std::ssize(wins) < NUM_CAREFUL_WINS; ++seed) {
        if (seed > MAX_CAREFUL_ATTEMPTS)
            throw Error("the careful bot hardly ever wins");
        if (const Attempt attempt = play(seed, CAREFUL, Table::Until::Result); attempt.won)
            wins.push_back(attempt);
    }
    const double usual = scoreAt(0.5, wins) * (isOpeningLevel() ? OPENING_DISCOUNT : 1);

    std::ranges::copy_if(attempts, std::back_inserter(wins),
                         [](const Attempt& attempt) { return attempt.won; });
    const int least = std::ranges::min(wins, {}, &Attempt::scoreWhenDecided).scoreWhenDecided;
    objective().scoreStars = {roundScore(FIRST_STAR_SHARE * least), roundScore(SECOND_STAR_SHARE * usual),
                              roundScore(THIRD_STAR_SHARE * usual)};
}

int Tuner::findWinningSeed(int formerSeed)
{
    std::optional<int> narrowWin;
    for (int i = 0; i < MAX_CAREFUL_ATTEMPTS; ++i) {
        const int seed = formerSeed + i;
        const Attempt attempt = play(seed, CAREFUL, Table::Until::Result);
        if (!attempt.won || attempt.stars < 3)
            continue;
        if (attempt.movesUsed + SPARE_MOVES <= objective().numMoves &&
            attempt.score >= SPARE_SCORE * objective().scoreStars.back())
            return seed;
        narrowWin = seed;
    }
    if (!narrowWin)
        throw Error("the careful bot never wins three stars");
    return *narrowWin;
}

Measurement Tuner::measure(int firstPictureRow, int run)
{
    Measurement result;
    const int planned =
        StageInfo::isFinale(mLevel.meta.id) ? NUM_CLOSE_MEASURING_ATTEMPTS : NUM_MEASURING_ATTEMPTS;
    const auto needsMore = [&] {
        if (result.attempts < planned)
            return true;
        const bool hasBegunCloseLook = result.attempts > NUM_MEASURING_ATTEMPTS;
        return result.attempts < NUM_CLOSE_MEASURING_ATTEMPTS &&
               (hasBegunCloseLook || result.winRate() < WORRYING_RATE || isOpeningLevel());
    };
    std::vector<double> standing;
    for (; needsMore(); ++result.attempts) {
        const Attempt attempt =
            play(seedOf(run, result.attempts), CASUAL, Table::Until::Result, firstPictureRow);
        result.wins.at(attempt.stars) += attempt.won;
        result.shortOfScore += attempt.shortOfScore && !isScoreLevel();
        result.seconds += attempt.seconds + SECONDS_TO_THINK * attempt.movesUsed;
        standing.push_back(attempt.pictureStanding);
    }
    result.seconds /= result.attempts;
    std::ranges::sort(standing);
    result.pictureStanding =
        std::midpoint(standing.at((standing.size() - 1) / 2), standing.at(standing.size() / 2));
    return result;
}

int Tuner::seedOf(int run, int attempt) const
{
    return run * SEEDS_PER_RUN + SEEDS_PER_LEVEL * mLevel.meta.id + attempt;
}

Attempt Tuner::play(int seed, const Skill& skill, Table::Until until, int firstPictureRow)
{
    LevelBytes::setLevelFile(writeLevelFile({&mLevel, 1}));
    return mTable.play(1, seed, skill, until, firstPictureRow);
}

std::vector<Attempt> Tuner::rehearse(int count, int run)
{
    std::vector<Attempt> attempts;
    for (int i = 0; i < count; ++i)
        attempts.push_back(play(seedOf(run, i), CASUAL, Table::Until::Decided));
    return attempts;
}

} // namespace plinkaroo
