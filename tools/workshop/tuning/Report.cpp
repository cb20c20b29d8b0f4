#include "workshop/tuning/Report.h"

#include "board/StageInfo.h"
#include "workshop/tuning/Curve.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace plinkaroo {
namespace {

constexpr Box PLOT{60, 60, 1060, 360};
constexpr int CHART_WIDTH = 1090;
constexpr int CHART_HEIGHT = 400;
constexpr int LEVELS_PER_TICK = 100;
constexpr int PERCENT_PER_TICK = 20;

/// Sums up the measurements of some levels.
class Tally {
public:
    void add(const LevelData& level, const Measurement& measured)
    {
        ++mNumLevels;
        mDesigned += designedWinRate(level.meta);
        mMeasured += measured.winRate();
        mHardest = std::min(mHardest, {measured.winRate(), level.meta.id});
        mMoves.add(level.meta.objective.numMoves);
        mSeconds.add(static_cast<int>(measured.seconds));
        mShortOfScore += measured.shortOfScore;
        mAttempts += measured.attempts;
        mWins += measured.numWins();
        mThreeStarWins += measured.wins.back();
    }

    double winRate() const { return mMeasured / mNumLevels; }
    bool isEmpty() const { return mNumLevels == 0; }

    static constexpr const char* HEADING = "| stage | attempts | designed | won | hardest level | wins with "
                                           "3 stars | lost for the score | moves | seconds |\n"
                                           "|---|---|---|---|---|---|---|---|---|\n";

    std::string row(const std::string& name) const
    {
        std::ostringstream out;
        out << "| " << name << " | " << mAttempts << " | " << percent(mDesigned / mNumLevels) << " | "
            << percent(winRate()) << " | " << mHardest.second << ": " << percent(mHardest.first) << " | "
            << percent(mThreeStarWins / std::max(1.0, mWins)) << " | " << mShortOfScore << " | "
            << mMoves.text() << " | " << mSeconds.text() << " |\n";
        return out.str();
    }

private:
    struct Range {
        int least = std::numeric_limits<int>::max();
        int most = 0;

        void add(int value)
        {
            least = std::min(least, value);
            most = std::max(most, value);
        }
        std::string text() const { return std::to_string(least) + " to " + std::to_string(most); }
    };

    static std::string percent(double share) { return std::to_string(std::lround(100 * share)) + " %"; }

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

std::map<int, Tally> tallyStages(std::span<const LevelData> levels, std::span<const Measurement> measurements)
{
    std::map<int, Tally> stages;
    for (size_t i = 0; i < levels.size(); ++i)
        stages[StageInfo::levelToStage(levels[i].meta.id)].add(levels[i], measurements[i]);
    return stages;
}

long xOf(int level)
{
    return std::lround(PLOT.minX + PLOT.width() * level / StageInfo::NUM_LEVELS);
}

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
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = levels[i].meta.id;
        all.add(levels[i], measurements[i]);
        if (id <= NUM_OPENING_LEVELS)
            opening.add(levels[i], measurements[i]);
        (id % StageInfo::NUM_LEVELS_PER_STAGE == 0 ? finales : others).add(levels[i], measurements[i]);
    }

    std::string table = Tally::HEADING;
    if (levels.front().meta.id <= NUM_OPENING_LEVELS)
        table += opening.row("opening");
    for (const auto& [stage, tally] : tallyStages(levels, measurements))
        table += tally.row(std::to_string(stage));
    // The last level of each stage is its showpiece, and is measured beside the rest.
    if (!finales.isEmpty() && !others.isEmpty())
        table += finales.row("finales") + others.row("other levels");
    return table + all.row("all");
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
    drawAxes(svg);

    std::ostringstream designed;
    std::ostringstream dots;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelMeta& level = levels[i].meta;
        const char separator = level.id % 10 == 0 ? '\n' : ' ';
        designed << xOf(level.id) << ',' << yOf(designedWinRate(level)) << separator;
        dots << 'M' << xOf(level.id) << ',' << yOf(measurements[i].winRate()) << "h0" << separator;
    }
    svg << "<g fill='none' stroke-linecap='round' stroke-linejoin='round'>\n"
        << "<polyline stroke='#b9c9ea' points='\n"
        << designed.str() << "'/>\n"
        << "<path stroke='#e8589c' stroke-width='3' d='\n"
        << dots.str() << "'/>\n"
        << "<polyline stroke='#5a1a6e' stroke-width='3' points='\n";
    for (const auto& [stage, tally] : tallyStages(levels, measurements)) {
        svg << xOf(StageInfo::firstLevelOf(stage) + StageInfo::NUM_LEVELS_PER_STAGE / 2) << ','
            << yOf(tally.winRate()) << '\n';
    }
    svg << "'/>\n</g>\n</svg>\n";
    return svg.str();
}

} // namespace plinkaroo
