/*
 * Turns measurements into text: Markdown tables, CSV and an SVG chart. All three entry points walk
 * two parallel spans, in which measurements[i] belongs to levels[i], and set designedWinRate()
 * beside what was measured. tabulate() gathers the levels into Tally objects, by stage and by
 * kind, and adds the table of Finales when a stage's last level is among them; drawChart() uses
 * the same stage tallies for its averages. Averages are taken over levels, so a level counts the
 * same however many attempts it had.
 */
#include "workshop/tuning/Report.h"

#include "board/StageInfo.h"
#include "workshop/tuning/Curve.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace plinkaroo {
namespace {

// 1000 units wide and 300 high. The margin around it holds the percentages on the left, the level
// numbers below, and the title and legend above.
constexpr Box PLOT{60, 60, 1060, 360};
constexpr int CHART_WIDTH = 1090;
constexpr int CHART_HEIGHT = 400;
constexpr int LEVELS_PER_TICK = 100;
constexpr int PERCENT_PER_TICK = 20;
/// The first stage rises from its opening levels, and is left out of the comparison of the hard levels.
constexpr int FIRST_COMPARED_STAGE = 2;

std::string percent(double share)
{
    return std::to_string(std::lround(100 * share)) + " %";
}

// Takes a rate and a level's id: (0.347, 40) gives "40: 35 %". The rate comes first in such pairs
// so that std::min finds the hardest level, and the lower id on a tie.
std::string named(std::pair<double, int> share)
{
    return std::to_string(share.second) + ": " + percent(share.first);
}

/// Sums up the measurements of some levels.
class Tally {
public:
    void add(const LevelData& level, const Measurement& measured)
    {
        ++mNumLevels;
        mDesigned += designedWinRate(level.meta);
        // Summed by level and not by attempt: rates of 90 % over 100 attempts and 50 % over 10
        // average to 70 %, not to the 86 % of the pooled attempts.
        mMeasured += measured.winRate();
        mHardest = std::min(mHardest, {measured.winRate(), level.meta.id});
        mMoves.add(level.meta.objective.numMoves);
        mSeconds.add(static_cast<int>(measured.seconds));
        mShortOfScore += measured.shortOfScore;
        mAttempts += measured.attempts;
        mWins += measured.numWins();
        mThreeStarWins += measured.wins.back();
    }

    // Needs at least one level, since it divides by their number; ask isEmpty() first where a
    // tally may have none.
    double winRate() const { return mMeasured / mNumLevels; }
    bool isEmpty() const { return mNumLevels == 0; }

    static constexpr const char* HEADING = "| stage | attempts | designed | won | hardest level | wins with "
                                           "3 stars | lost for the score | moves | seconds |\n"
                                           "|---|---|---|---|---|---|---|---|---|\n";

    // Needs a level too. With no wins, the divisor of 1 makes the share of 3 stars 0 % instead of
    // 0 / 0.
    std::string row(const std::string& name) const
    {
        std::ostringstream out;
        out << "| " << name << " | " << mAttempts << " | " << percent(mDesigned / mNumLevels) << " | "
            << percent(winRate()) << " | " << named(mHardest) << " | "
            << percent(mThreeStarWins / std::max(1.0, mWins)) << " | " << mShortOfScore << " | "
            << mMoves.text() << " | " << mSeconds.text() << " |\n";
        return out.str();
    }

private:
    struct Range {
        // Starts at the top, so the first value added sets it. `most` can start at 0, as neither
        // moves nor seconds are negative.
        int least = std::numeric_limits<int>::max();
        int most = 0;

        void add(int value)
        {
            least = std::min(least, value);
            most = std::max(most, value);
        }
        std::string text() const { return std::to_string(least) + " to " + std::to_string(most); }
    };

    int mNumLevels = 0;
    int mAttempts = 0;
    int mShortOfScore = 0;
    double mDesigned = 0;
    double mMeasured = 0;
    double mWins = 0;
    double mThreeStarWins = 0;
    std::pair<double, int> mHardest{INFINITE, 0};
    Range mMoves;
    Range mSeconds;
};

// Just the stages with a measured level get an entry, so no tally here is empty, and the map hands
// them out in order of stage.
std::map<int, Tally> tallyStages(std::span<const LevelData> levels, std::span<const Measurement> measurements)
{
    std::map<int, Tally> stages;
    for (size_t i = 0; i < levels.size(); ++i)
        stages[StageInfo::levelToStage(levels[i].meta.id)].add(levels[i], measurements[i]);
    return stages;
}

/// A row for the last level of each stage, and one that compares them with the other hard levels.
class Finales {
public:
    // Takes two passes, because a finale is set beside the hardest of its stage's other levels,
    // which is known only when all have been seen.
    Finales(std::span<const LevelData> levels, std::span<const Measurement> measurements)
    {
        std::map<int, std::pair<double, int>> hardestOthers;
        for (size_t i = 0; i < levels.size(); ++i) {
            const int id = levels[i].meta.id;
            const int stage = StageInfo::levelToStage(id);
            const double won = measurements[i].winRate();
            if (StageInfo::isFinale(id)) {
                mFinales.push_back({levels[i].meta, measurements[i]});
            } else {
                auto& hardest = hardestOthers.try_emplace(stage, INFINITE, 0).first->second;
                hardest = std::min(hardest, {won, id});
            }
            // endsTooth() is false for the last level of a stage, so a finale never counts among
            // the teeth that it is compared with.
            if (stage >= FIRST_COMPARED_STAGE && endsTooth(id))
                mTeeth[stage].push_back(won);
        }
        // A finale measured without other levels of its stage, as with --from 20 --step 20, keeps
        // the id 0, which table() prints as "-".
        for (Finale& finale : mFinales) {
            if (const auto hardest = hardestOthers.find(StageInfo::levelToStage(finale.level.id));
                hardest != hardestOthers.end())
                finale.hardestOther = hardest->second;
        }
    }

    bool isEmpty() const { return mFinales.empty(); }

    std::string table() const
    {
        std::ostringstream out;
        out << "\n| last level | attempts | designed | won | hardest other level of its stage | picture "
               "hanging after "
            << Table::NUM_FIRST_SHOTS << " shots |\n|---|---|---|---|---|---|\n";
        for (const Finale& finale : mFinales) {
            out << "| " << finale.level.id << " | " << finale.measured.attempts << " | "
                << percent(designedWinRate(finale.level)) << " | " << percent(finale.measured.winRate())
                << " | " << (finale.hardestOther.second == 0 ? "-" : named(finale.hardestOther)) << " | "
                << percent(finale.measured.pictureStanding) << " |\n";
        }
        out << comparison();
        return out.str();
    }

private:
    struct Finale {
        LevelMeta level;
        Measurement measured;
        std::pair<double, int> hardestOther{INFINITE, 0};
    };

    /// Over the stages whose finale and other hard levels were all measured.
    std::string comparison() const
    {
        int numStages = 0;
        int firstStage = 0;
        int lastStage = 0;
        int attempts = 0;
        double designed = 0;
        double won = 0;
        double teeth = 0;
        std::pair<double, int> leastStanding{INFINITE, 0};
        for (const Finale& finale : mFinales) {
            const int stage = StageInfo::levelToStage(finale.level.id);
            const auto stageTeeth = mTeeth.find(stage);
            // A stage counts just when its whole set of teeth was measured, so that the averages
            // cover the same stages. The first stage has no entry in mTeeth and always drops out.
            if (stageTeeth == mTeeth.end() || stageTeeth->second.size() != numTeeth())
                continue;
            firstStage = numStages++ == 0 ? stage : firstStage;
            lastStage = stage;
            attempts += finale.measured.attempts;
            designed += designedWinRate(finale.level);
            won += finale.measured.winRate();
            // Takes the mean within the stage first: 0.4, 0.5 and 0.6 add 0.5, and the sum is
            // divided by the number of stages further down.
            teeth += std::reduce(stageTeeth->second.begin(), stageTeeth->second.end()) / numTeeth();
            leastStanding = std::min(leastStanding, {finale.measured.pictureStanding, finale.level.id});
        }
        // Leaves the row out altogether, and avoids a division by 0.
        if (numStages == 0)
            return {};

        std::ostringstream out;
        out << "| stages " << firstStage << " to " << lastStage << " | " << attempts << " | "
            << percent(designed / numStages) << " | " << percent(won / numStages) << " | " << teethNames()
            << ": " << percent(teeth / numStages) << " | " << named(leastStanding) << " |\n";
        return out.str();
    }

    static size_t numTeeth()
    {
        size_t count = 0;
        for (int level = 1; level <= StageInfo::NUM_LEVELS_PER_STAGE; ++level)
            count += endsTooth(level);
        return count;
    }

    /// Those of the levels that end a tooth, as in the first stage: "4, 10 and 15".
    static std::string teethNames()
    {
        std::string names;
        for (int level = 1; level <= StageInfo::NUM_LEVELS_PER_STAGE; ++level) {
            if (!endsTooth(level))
                continue;
            names += names.empty() ? "" : ", ";
            names += std::to_string(level);
        }
        // Turns "4, 10, 15" into "4, 10 and 15". A single number has no comma and stays as it is.
        const size_t lastComma = names.rfind(", ");
        return lastComma == std::string::npos ? names : names.replace(lastComma, 2, " and ");
    }

    std::vector<Finale> mFinales;
    /// The win rates of the levels that end the other teeth, by stage.
    std::map<int, std::vector<double>> mTeeth;
};

// The last level of the game lies on the plot's right edge, whichever levels were measured, so
// charts of different ranges share one scale.
long xOf(int level)
{
    return std::lround(PLOT.minX + PLOT.width() * level / StageInfo::NUM_LEVELS);
}

// SVG counts y downwards: a rate of 0 is at 360, 0.5 at 210 and 1 at 60.
long yOf(double rate)
{
    return std::lround(PLOT.maxY - PLOT.height() * rate);
}

void drawAxes(std::ostream& svg)
{
    for (int percent = 0; percent <= 100; percent += PERCENT_PER_TICK) {
        const long y = yOf(percent / 100.0);
        svg << "<path d='M" << PLOT.minX << ' ' << y << 'H' << PLOT.maxX << "' stroke='#e6e0ea'/><text x='"
            << PLOT.minX << "' y='" << y << "' dx='-8' dy='4' text-anchor='end'>" << percent << " %</text>\n";
    }
    for (int level = LEVELS_PER_TICK; level <= StageInfo::NUM_LEVELS; level += LEVELS_PER_TICK) {
        svg << "<text x='" << xOf(level) << "' y='" << PLOT.maxY << "' dy='22' text-anchor='middle'>" << level
            << "</text>\n";
    }
}

} // namespace

std::string tabulate(std::span<const LevelData> levels, std::span<const Measurement> measurements)
{
    Tally opening;
    Tally finales;
    Tally others;
    Tally all;
    // The rows overlap: an opening level also counts in its stage, among the other levels and in
    // the total.
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = levels[i].meta.id;
        all.add(levels[i], measurements[i]);
        if (id <= NUM_OPENING_LEVELS)
            opening.add(levels[i], measurements[i]);
        (StageInfo::isFinale(id) ? finales : others).add(levels[i], measurements[i]);
    }

    std::string table = Tally::HEADING;
    // Relies on levels that are not empty and come in order of id: if the first is no opening
    // level, none is, and the tally has nothing to divide by.
    if (levels.front().meta.id <= NUM_OPENING_LEVELS)
        table += opening.row("opening");
    for (const auto& [stage, tally] : tallyStages(levels, measurements))
        table += tally.row(std::to_string(stage));
    // The last level of each stage is its showpiece, and is measured beside the rest.
    if (!finales.isEmpty() && !others.isEmpty())
        table += finales.row("finales") + others.row("other levels");
    table += all.row("all");

    const Finales lastLevels(levels, measurements);
    return lastLevels.isEmpty() ? table : table + lastLevels.table();
}

// `designed` is a share from 0 to 1, but `won` is a number of wins, to be divided by `attempts`.
std::string listLevels(std::span<const LevelData> levels, std::span<const Measurement> measurements)
{
    std::ostringstream out;
    out << "level,attempts,designed,won\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        out << levels[i].meta.id << ',' << measurements[i].attempts << ',' << designedWinRate(levels[i].meta)
            << ',' << measurements[i].numWins() << '\n';
    }
    return out.str();
}

std::string drawChart(std::span<const LevelData> levels, std::span<const Measurement> measurements)
{
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " << CHART_WIDTH << ' ' << CHART_HEIGHT
        << "' font-family='sans-serif' font-size='13' fill='#4a3a55'>\n"
           "<rect width='100%' height='100%' fill='white'/>\n"
           "<text x='60' y='32' font-size='17'>How often the casual bot wins, by level</text>\n"
           "<text x='640' y='32' fill='#8fa8d8'>― designed</text>\n"
           "<text x='750' y='32' fill='#e8589c'>● measured</text>\n"
           "<text x='865' y='32' fill='#5a1a6e'>━ measured stage average</text>\n";
    // SVG paints in order, so the grid lies under the curves, and the stage averages lie on top.
    drawAxes(svg);

    std::ostringstream designed;
    std::ostringstream dots;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelMeta& level = levels[i].meta;
        // Breaks the long lists after every tenth level; SVG takes a newline and a space alike.
        const char separator = level.id % 10 == 0 ? '\n' : ' ';
        designed << xOf(level.id) << ',' << yOf(designedWinRate(level)) << separator;
        // A line of length 0 shows nothing but its round caps, which make a dot, so it needs the
        // stroke-linecap of the group below.
        dots << 'M' << xOf(level.id) << ',' << yOf(measurements[i].winRate()) << "h0" << separator;
    }
    svg << "<g fill='none' stroke-linecap='round' stroke-linejoin='round'>\n"
        << "<polyline stroke='#b9c9ea' points='\n"
        << designed.str() << "'/>\n"
        << "<path stroke='#e8589c' stroke-width='3' d='\n"
        << dots.str() << "'/>\n"
        << "<polyline stroke='#5a1a6e' stroke-width='3' points='\n";
    // Each average sits at the middle of its stage: with 20 levels to a stage, 10 after its first.
    // A stage measured in part shows the average of just those levels.
    for (const auto& [stage, tally] : tallyStages(levels, measurements)) {
        svg << xOf(StageInfo::firstLevelOf(stage) + StageInfo::NUM_LEVELS_PER_STAGE / 2) << ','
            << yOf(tally.winRate()) << '\n';
    }
    svg << "'/>\n</g>\n</svg>\n";
    return svg.str();
}

} // namespace plinkaroo
