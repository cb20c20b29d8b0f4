/*
 * The command line of a tool that tunes, measures and prints levels. run() checks the arguments
 * and builds a Workshop, whose constructor reads the level sources, builds all the levels and then
 * keeps the chosen ones; after that it calls the one method that the command names. tune() and
 * findSeeds() hand the levels to the workers, copy the results into the sources and write them
 * back to the folder, while the other commands print reports. Errors travel as exceptions to
 * main(), which prints them.
 */
#include "bake/levels/FinaleShots.h"
#include "bake/levels/GridText.h"
#include "bake/levels/LevelBaker.h"
#include "bake/levels/StageFiles.h"
#include "bake/support/Files.h"
#include "bake/support/Words.h"
#include "board/StageInfo.h"
#include "workshop/tuning/Report.h"
#include "workshop/tuning/Workers.h"

#include <iostream>
#include <map>
#include <thread>

namespace plinkaroo {
namespace {

constexpr const char* USAGE = R"(usage: plinkaroo_workshop COMMAND FOLDER [options]

  tune      set the moves, the star scores and the winning seed of the levels in FOLDER
  seeds     find a new winning seed wherever the stored one no longer wins
  measure   print how often the casual bot wins
  show      print the levels' grids
  shots     print the worst single shot at the start of each stage's last level, even of one that
            breaks the rules

  --from N, --to N   only these levels
  --step N           of those, only every N-th from the first: --from 20 --step 20 takes each stage's last
  --jobs N           so many processes, and not one for each core
  --chart FILE       with measure: also draw the curve as SVG
  --csv FILE         with measure: also write a line for each level: level,attempts,designed,won
  --run N            with measure: take the seeds of run N, from 5 up, and not those of run 9
)";

class Workshop {
public:
    using Options = std::map<std::string_view, std::string_view>;

    /// Unless `checksRules`, the levels are built as their sources have them, broken rules and all.
    Workshop(std::filesystem::path folder, Options options, bool checksRules)
        : mFolder(std::move(folder)),
          mOptions(std::move(options)),
          mSources(readLevelSources(mFolder)),
          mLevels(checksRules ? buildLevels(mSources) : buildEach(mSources)),
          mWorkers(number("--jobs", std::max(1U, std::thread::hardware_concurrency())))
    {
        // number() also checks the defaults and lets nothing below 1 through, so the step cannot
        // be 0 and the loop ends. With --from 20 --step 20 --to 70 it takes 20, 40 and 60.
        const size_t first = number("--from", 1);
        const size_t last = number("--to", mLevels.size());
        if (first > last || last > mLevels.size())
            throw Error("there are no such levels");
        const size_t step = number("--step", 1);
        std::vector<LevelData> chosen;
        for (size_t id = first; id <= last; id += step)
            chosen.push_back(std::move(mLevels.at(id - 1)));
        mLevels = std::move(chosen);
    }

    void tune()
    {
        // The results are matched to mLevels by position. The sources change only after the last
        // result is in, so an exception on the way leaves the folder as it was.
        const auto tunings = mWorkers.map<Tuning>(
            mLevels, [](Table& table, const LevelData& level) { return Tuner(table, level).tune(); });
        for (size_t i = 0; i < mLevels.size(); ++i) {
            LevelSource& source = sourceOf(mLevels[i]);
            source.meta.objective.numMoves = tunings[i].numMoves;
            source.meta.objective.scoreStars = tunings[i].scoreStars;
            source.winningSeed = tunings[i].winningSeed;
        }
        // All the sources are handed over, not just the chosen ones; levels outside --from and
        // --to go along with the values they were read with.
        writeTuning(mFolder, mSources);
    }

    void findSeeds()
    {
        // The stored seed goes in, so that one that still wins can be kept. Moves and star scores
        // stay as they are.
        const auto seeds = mWorkers.map<int>(mLevels, [this](Table& table, const LevelData& level) {
            return Tuner(table, level).findWinningSeed(sourceOf(level).winningSeed);
        });
        for (size_t i = 0; i < mLevels.size(); ++i)
            sourceOf(mLevels[i]).winningSeed = seeds[i];
        writeTuning(mFolder, mSources);
    }

    void measure()
    {
        const int run = number("--run", DEFAULT_MEASURING_RUN);
        // Tuning has already fitted the levels to the runs below the first one allowed here, so
        // measuring with those would be no independent test.
        if (run < FIRST_MEASURING_RUN || run > LAST_MEASURING_RUN)
            throw Error("--run takes a number from " + std::to_string(FIRST_MEASURING_RUN) + " to " +
                        std::to_string(LAST_MEASURING_RUN) + ": tuning uses the runs below");
        const auto measurements =
            mWorkers.map<Measurement>(mLevels, [&](Table& table, const LevelData& level) {
                return Tuner(table, level).measure(sourceOf(level).firstDrawnRow(level), run);
            });
        std::cout << tabulate(mLevels, measurements);
        // Both writers take the same two spans, so another output needs just an entry here and its
        // option name in run().
        const std::pair<std::string_view,
                        std::string (*)(std::span<const LevelData>, std::span<const Measurement>)>
            files[] = {{"--chart", &drawChart}, {"--csv", &listLevels}};
        for (const auto& [option, write] : files) {
            if (const auto file = mOptions.find(option); file != mOptions.end())
                writeWhole(std::filesystem::absolute(file->second), asBytes(write(mLevels, measurements)));
        }
    }

    void show()
    {
        for (const LevelData& level : mLevels)
            std::cout << "level " << level.meta.id << '\n' << drawGrid(level.grid) << '\n';
    }

    void reportShots()
    {
        for (const LevelData& level : mLevels) {
            // The qualified name is needed: inside the class, the plain one finds this method and
            // not the free function.
            if (StageInfo::isFinale(level.meta.id))
                std::cout << plinkaroo::reportShots(sourceOf(level), level) << '\n';
        }
    }

private:
    static std::vector<LevelData> buildEach(const std::vector<LevelSource>& sources)
    {
        std::vector<LevelData> levels;
        for (const LevelSource& source : sources) {
            try {
                levels.push_back(source.build());
            } catch (const Error& error) {
                throw Error("level " + std::to_string(source.meta.id) + ": " + error.what());
            }
        }
        return levels;
    }

    int number(std::string_view option, size_t absent) const
    {
        const auto given = mOptions.find(option);
        // Text that is no number becomes 0 and fails the check below, as does the default of --to
        // when there are no levels at all.
        const double value = given == mOptions.end() ? absent : readNumber(given->second).value_or(0);
        if (value < 1 || value > INT16_MAX)
            throw Error(std::string(option) + " takes a number from 1 up");
        return static_cast<int>(value);
    }

    // Needs the sources in order of id, from 1 and without gaps. It goes by id and not by
    // position: after --from 20, mLevels[0] finds mSources[19]. Through the reference, tune() and
    // findSeeds() write into the source itself.
    LevelSource& sourceOf(const LevelData& level) { return mSources.at(level.meta.id - 1); }

    // The order of these members matters, as they are initialised from those above them: the
    // sources from the folder, the levels from the sources, and the number of workers from the
    // options.
    std::filesystem::path mFolder;
    Options mOptions;
    std::vector<LevelSource> mSources;
    /// Those to work on.
    std::vector<LevelData> mLevels;
    Workers mWorkers;
};

/// False when the command line makes no sense.
bool run(const std::vector<std::string_view>& arguments)
{
    const std::map<std::string_view, void (Workshop::*)()> commands{{"tune", &Workshop::tune},
                                                                    {"seeds", &Workshop::findSeeds},
                                                                    {"measure", &Workshop::measure},
                                                                    {"show", &Workshop::show},
                                                                    {"shots", &Workshop::reportShots}};
    // A command, a folder and then pairs of name and value make an even number: "show levels
    // --from 3" is 4 arguments, and an option without its value is refused.
    if (arguments.size() < 2 || arguments.size() % 2 != 0 || !commands.contains(arguments[0]))
        return false;

    Workshop::Options options;
    for (size_t i = 2; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        if (name != "--from" && name != "--to" && name != "--jobs" && name != "--chart" && name != "--run" &&
            name != "--step" && name != "--csv")
            return false;
        options[name] = arguments[i + 1];
    }
    Workshop workshop(arguments[1], options, arguments[0] != "shots");
    std::invoke(commands.at(arguments[0]), workshop);
    return true;
}

} // namespace
} // namespace plinkaroo

int main(int argc, char** argv)
try {
    if (plinkaroo::run({argv + 1, argv + argc}))
        return EXIT_SUCCESS;
    std::cerr << plinkaroo::USAGE;
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
