/*
 * Chooses a shot by playing the reachable ones out on copies of the board. judgeShots() rates each
 * opening, with and without a swap, by what tryShot() makes of it and by how wide it is.
 * planShot() may then add the worth of the shot after to the best few, and aims near the middle of
 * the winner's opening. Slips and whims all come from the caller's Random, so the order of the
 * draws is part of the result.
 */
#include "workshop/bot/Planner.h"

#include "board/C.h"

#include <algorithm>

namespace plinkaroo {
namespace {

/// The bot tries an aim at every whole degree up to this far from straight up.
constexpr int WIDEST_AIM = 76;
constexpr double STRAIGHT_UP = -90;
/// The next shot counts for less than this one, since the board may look different by then.
constexpr double WEIGHT_OF_NEXT_SHOT = 0.8;

/// A run of aims that all land in one cell.
struct Opening {
    Point cell;
    // Whole degrees from straight up, both ends included: 3 to 6 has a width of 4 and its middle
    // at 4.5.
    int firstAim;
    int lastAim;

    double aim() const { return (firstAim + lastAim) / 2.0; }
    int width() const { return lastAim - firstAim + 1; }
};

struct Candidate {
    Opening opening;
    bool swaps;
    double worth;
};

Vec2 directionOf(double aim)
{
    return directionAt(STRAIGHT_UP + aim);
}

const std::vector<Vec2>& allDirections()
{
    // Built once. Index i holds aim i - WIDEST_AIM, so 0 is -76 and 152 is 76; findOpenings()
    // turns indices back into aims by the same offset.
    static const std::vector<Vec2> directions = [] {
        std::vector<Vec2> list;
        for (int aim = -WIDEST_AIM; aim <= WIDEST_AIM; ++aim)
            list.push_back(directionOf(aim));
        return list;
    }();
    return directions;
}

bool isBankShot(const Opening& opening, Vec2 cannon)
{
    const Vec2 straight = C::cellCenter(opening.cell) - cannon;
    const Vec2 direction = directionOf(opening.aim());
    // The cross product with a unit vector is the distance of the cell's centre from the straight
    // line of fire. A cell more than a bubble's diameter off that line is taken to need a bounce.
    return std::abs(straight.x * direction.y - straight.y * direction.x) > C::BUBBLE_DIAMETER;
}

/// The widest opening to each cell that a shot can reach.
std::vector<Opening> findOpenings(const Board& board, Vec2 cannon, bool withBankShots)
{
    const auto landings = board.trace(cannon, allDirections());
    std::vector<Opening> openings;
    // Landings A A B A A A make the runs 0 to 1, 2, and 3 to 5, and A keeps the last as the
    // widest. On equal widths the earlier run stays.
    for (int first = 0, last = 0; first < std::ssize(landings); first = ++last) {
        while (last + 1 < std::ssize(landings) && landings[last + 1] == landings[first])
            ++last;
        if (!landings[first])
            continue;
        const Opening opening{*landings[first], first - WIDEST_AIM, last - WIDEST_AIM};
        // Bank shots go before the widest is chosen, or a wide one would hide a narrow direct way
        // to the same cell.
        if (!withBankShots && isBankShot(opening, cannon))
            continue;
        const auto known = std::ranges::find(openings, opening.cell, &Opening::cell);
        if (known == openings.end())
            openings.push_back(opening);
        else if (opening.width() > known->width())
            *known = opening;
    }
    return openings;
}

/// Plays a shot, and says what it was worth, in popped bubbles.
double tryShot(Board& board, Point cell, int color, const Sight& sight)
{
    const Board::Effect effect = board.play(cell, color, sight.wantedColor);
    const double perDrop = sight.objective == LevelObjective::ReachScore ? 3 : 1.2;
    double worth = effect.popped + perDrop * effect.dropped + 0.8 * effect.weakened + 1.5 * effect.wanted +
                   8 * effect.collected + 0.5 * effect.nearCollectibles;
    if (effect.leftBehind == 2) {
        worth += 1;
    } else if (effect.leftBehind == 1) {
        // A stray bubble does least harm where it will fall with others, and most on the ceiling.
        worth -= cell.y == 0 ? 3 : 1.5;
    }
    return worth;
}

double worthOfBestShot(const Board& board, int color, const Sight& sight)
{
    double best = 0;
    for (const Opening& opening : findOpenings(board, sight.cannon, true)) {
        Board after = board;
        best = std::max(best, tryShot(after, opening.cell, color, sight));
    }
    return best;
}

/// Bell-shaped about 0, and the same with every standard library.
double scatter(double deviation, Random& random)
{
    // Three even draws from -1 to 1 have a variance of 1/3 each, so their sum has a deviation of 1
    // and stays within 3.
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += random.real(-1, 1);
    return deviation * sum;
}

std::vector<Candidate> judgeShots(const Sight& sight, const Skill& skill, Random& random)
{
    const bool canSwap = BubbleCode::isStandard(sight.nextColor) && sight.nextColor != sight.color;
    const bool withSwap = random.real() < skill.considersSwap && canSwap;
    const bool withBankShots = random.real() < skill.considersBankShots;

    std::vector<Candidate> candidates;
    for (const Opening& opening : findOpenings(sight.board, sight.cannon, withBankShots)) {
        // With an aimError of 1.5, a width of 1 gives 1 / 2.7 = 0.37, and a width of 10 gives
        // 0.85.
        const double confidence = opening.width() / (opening.width() + 0.2 + skill.aimError);
        for (const bool swaps : {false, true}) {
            if (swaps && !withSwap)
                continue;
            Board after = sight.board;
            const double worth = tryShot(after, opening.cell, swaps ? sight.nextColor : sight.color, sight);
            // Confidence shrinks a gain but not a loss: a worth of 4 at 0.5 becomes 2, while -3
            // stays -3 and not -1.5.
            candidates.push_back(
                {opening, swaps, std::min(worth, worth * confidence) + scatter(skill.misjudgement, random)});
        }
    }
    return candidates;
}

void lookAhead(Candidate& candidate, const Sight& sight)
{
    const auto [fired, kept] =
        candidate.swaps ? std::pair(sight.nextColor, sight.color) : std::pair(sight.color, sight.nextColor);
    Board after = sight.board;
    tryShot(after, candidate.opening.cell, fired, sight);
    // INFINITE puts a shot that empties the board above those that leave bubbles.
    candidate.worth += after.isEmpty() ? INFINITE : WEIGHT_OF_NEXT_SHOT * worthOfBestShot(after, kept, sight);
}

} // namespace

Plan planShot(const Sight& sight, const Skill& skill, Random& random)
{
    std::vector<Candidate> candidates = judgeShots(sight, skill, random);
    if (candidates.empty())
        return {.direction = directionOf(random.real(-WIDEST_AIM, WIDEST_AIM))};

    if (skill.foresight > 0 && BubbleCode::isStandard(sight.nextColor)) {
        std::ranges::stable_sort(candidates, std::greater(), &Candidate::worth);
        // The shots cut here have no second shot in their worth, and could not be compared fairly
        // with the rest.
        candidates.resize(std::min<size_t>(candidates.size(), skill.foresight));
        for (Candidate& candidate : candidates)
            lookAhead(candidate, sight);
    }
    const Candidate& best = *std::ranges::max_element(candidates, {}, &Candidate::worth);
    return {best.swaps, directionOf(best.opening.aim() + scatter(skill.aimError, random))};
}

} // namespace plinkaroo
