// Measures the game beside a bare window, and holds each figure against what it must reach. It opens real
// windows: on a machine without a display, run it under Xvfb with a screen of 1920 x 1080.

#include "Gauges.h"
#include "Probes.h"
#include "app/GameWindow.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <sstream>

#include <sys/wait.h>

namespace plinkaroo {
namespace {

using Figures = std::map<std::string, double>;

/// How long a measuring process may take before it is stopped. A window that never gets its first frame, or a
/// game that waits for a focus that another window holds, ends the benchmark instead of holding it up.
constexpr int SHORT_RUN_SECONDS = 60;
constexpr int LONG_RUN_SECONDS = 1200;
/// What `timeout` answers when it has had to stop the command.
constexpr int TIMED_OUT = 124;

/// Runs a command on an empty data folder, and gathers what it reports.
Figures figuresOf(const std::string& command, int limitSeconds = SHORT_RUN_SECONDS)
{
    const TemporaryFolder dataFolder;
    ::setenv("XDG_DATA_HOME", dataFolder.path().c_str(), 1);

    Figures figures{{"startedAt", milliseconds()}};
    const std::string limited = "exec timeout --kill-after=5 " + std::to_string(limitSeconds) + " " + command;
    FILE* output = ::popen(limited.c_str(), "r");
    if (!output)
        throw Error("cannot run: " + command);
    std::array<char, 64> name{};
    for (double value = 0; std::fscanf(output, "%63s %lf", name.data(), &value) == 2;)
        figures[name.data()] = value;
    const int status = ::pclose(output);
    if (WIFEXITED(status) && WEXITSTATUS(status) == TIMED_OUT)
        throw Error("stopped after " + std::to_string(limitSeconds) + " s: " + command);
    if (status != 0)
        throw Error("failed: " + command);
    return figures;
}

std::string inQuotes(const std::filesystem::path& path)
{
    std::string text = "'";
    for (const char character : path.string())
        text += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return text + "'";
}

/// `environment` is put before the command, as NAME=VALUE.
Figures probe(const std::string& name, int limitSeconds = SHORT_RUN_SECONDS,
              const std::string& environment = "")
{
    return figuresOf((environment.empty() ? "" : "env " + environment + " ") +
                         inQuotes(std::filesystem::read_symlink("/proc/self/exe")) + " --probe " + name,
                     limitSeconds);
}

Figures baseline(Point size, int numFrames)
{
    std::ostringstream command;
    command << inQuotes(BASELINE_FILE) << ' ' << size.x << ' ' << size.y << ' ' << numFrames;
    return figuresOf(command.str());
}

/// The least and the most of the repeats that a figure sums up.
struct Spread {
    double least;
    double most;
};

Spread spreadOf(const std::vector<double>& values)
{
    const auto [least, most] = std::ranges::minmax(values);
    return {least, most};
}

struct Row {
    std::string what;
    double measured;
    /// None for a figure that is shown beside another, which is held to a limit.
    std::optional<double> limit;
    std::optional<double> baseline;
    std::optional<Spread> spread;
};

using Rows = std::vector<Row>;

/// Each pair runs the bare window and then the game, so that both see about the same load of the machine.
/// Gives each measure's median over the game's runs and over the bare window's, and their pairs' ratios.
struct Pairs {
    std::map<std::string, std::vector<double>> ours;
    std::map<std::string, std::vector<double>> bare;

    double ratio(const std::string& what) const { return median(ours.at(what)) / median(bare.at(what)); }

    Spread spreadOfRatios(const std::string& what) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours.at(what).size(); ++i)
            ratios.push_back(ours.at(what)[i] / bare.at(what)[i]);
        return spreadOf(ratios);
    }
};

template <typename MeasureBare, typename MeasureOurs>
Pairs inTurns(int numPairs, MeasureBare measureBare, MeasureOurs measureOurs)
{
    Pairs pairs;
    for (int i = 0; i < numPairs; ++i) {
        for (const auto& [what, value] : measureBare())
            pairs.bare[what].push_back(value);
        for (const auto& [what, value] : measureOurs())
            pairs.ours[what].push_back(value);
    }
    return pairs;
}

/// A tick against the bare frame in CPU time, for both are work on the CPU here, and the time that the bare
/// frame takes on the clock is mostly how busy the other cores are. It is measured before and after.
Rows ticks()
{
    const auto bareFrame = [] { return baseline(FULL_HD, 300).at("frameCpuMs"); };
    const double before = bareFrame();
    const Figures ours = probe("ticks", LONG_RUN_SECONDS);
    const double bare = (before + bareFrame()) / 2;
    const std::string level = ", level " + std::to_string(std::lround(ours.at("level")));
    return {{"tick and batches, % of a bare frame's CPU" + level, 100 * ours.at("tickMs") / bare, 0.5, bare},
            {"longest tick, ms", ours.at("longestTickMs"), 2},
            {"allocations while aiming and in flight", ours.at("allocations"), 0}};
}

/// In CPU time of every thread, for a software renderer draws in threads of its own, and the time on the
/// clock is as much how busy the other cores are. The clock's figure is shown beside it. At the size that the
/// game opens in, and at those of a phone, a landscape window and a full screen.
Rows frames()
{
    constexpr int NUM_PAIRS = 3;
    Rows rows;
    for (const Point& window : {GAME_WINDOW.preferredSize, Point{444, 962}, Point{960, 540}, FULL_HD}) {
        const std::string width = std::to_string(window.x);
        const std::string height = std::to_string(window.y);
        const Pairs pairs = inTurns(
            NUM_PAIRS, [&] { return baseline(window, 300); },
            [&] { return probe("frames " + width + " " + height, LONG_RUN_SECONDS); });
        rows.push_back({"whole frame at " + width + " x " + height + ", CPU, x bare",
                        pairs.ratio("frameCpuMs"), 1.15, median(pairs.bare.at("frameCpuMs")),
                        pairs.spreadOfRatios("frameCpuMs")});
        rows.push_back({"  on the clock, x bare", pairs.ratio("frameMs"), std::nullopt,
                        median(pairs.bare.at("frameMs")), pairs.spreadOfRatios("frameMs")});
    }
    return rows;
}

Rows start()
{
    constexpr int NUM_PAIRS = 9;
    const auto timeToFirstFrame = [](const Figures& run) {
        return Figures{{"ms", run.at("firstFrameAt") - run.at("startedAt")}};
    };
    const Pairs pairs = inTurns(
        NUM_PAIRS, [&] { return timeToFirstFrame(baseline(GAME_WINDOW.preferredSize, 1)); },
        [&] { return timeToFirstFrame(probe("start")); });
    return {{"start to first frame, x bare", pairs.ratio("ms"), 1.5, median(pairs.bare.at("ms")),
             pairs.spreadOfRatios("ms")},
            {"  median ms", median(pairs.ours.at("ms")), std::nullopt, median(pairs.bare.at("ms")),
             spreadOf(pairs.ours.at("ms"))}};
}

Rows changes()
{
    const Figures ours = probe("changes", LONG_RUN_SECONDS);
    return {{"longest frame at a level start, ms", ours.at("levelStartMs"), 100},
            {"longest frame at a stage change, ms", ours.at("stageChangeMs"), 100}};
}

Rows slowStart()
{
    return {{"longest frame at a level start, slow loader, ms",
             probe("slowStart", LONG_RUN_SECONDS).at("levelStartMs"), 100}};
}

/// On this GPU, which keeps DXT5 blocks as they are, and on one without S3TC, which this one becomes when
/// told: it still names DXT5 under another name, refuses it, and so gets every picture unpacked.
Rows memory()
{
    constexpr double ALLOWANCE_MB = 120;
    constexpr double ALLOWANCE_UNPACKED_MB = 160;
    const double bare = baseline(FULL_HD, 10).at("peakMb");
    const Figures ours = probe("memory", LONG_RUN_SECONDS);
    const Figures unpacked =
        probe("memory", LONG_RUN_SECONDS, "MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_compression_s3tc");
    if (ours.at("takesDxt5") == 0 || unpacked.at("takesDxt5") != 0)
        throw Error("the GPU kept DXT5 blocks without S3TC, or did not with it");
    return {{"peak memory, MB", ours.at("peakMb"), bare + ALLOWANCE_MB, bare},
            {"its growth from the 10th to the 200th level, %",
             100 * (ours.at("peakMb") / ours.at("earlyPeakMb") - 1), 5},
            {"peak memory without S3TC, MB", unpacked.at("peakMb"), bare + ALLOWANCE_UNPACKED_MB, bare}};
}

Rows idling()
{
    const Figures ours = probe("idling");
    return {{"CPU while unfocused, % of a core", ours.at("unfocusedPercent"), 2},
            {"CPU while minimised, % of a core", ours.at("minimisedPercent"), 2}};
}

Rows size()
{
    const TemporaryFolder folder;
    const std::filesystem::path stripped = folder.path() / "plinkaroo";
    figuresOf(inQuotes(STRIP_FILE) + " -o " + inQuotes(stripped) + " " + inQuotes(GAME_FILE));
    return {{"stripped executable, MB", static_cast<double>(file_size(stripped)) / 1e6, 60}};
}

/// Prints one line for each figure. The figures are also counters, for --benchmark_out.
class Table final : public benchmark::BenchmarkReporter {
public:
    void add(const char* name, Rows (*measure)())
    {
        const auto run = [this, measure](benchmark::State& state) {
            for ([[maybe_unused]] const auto once : state)
                mRows = measure();
            for (const Row& row : mRows)
                state.counters[row.what] = row.measured;
        };
        benchmark::RegisterBenchmark(name, run)->Iterations(1);
    }

    bool allHold() const { return mAllHold; }

private:
    bool ReportContext(const Context& /*context*/) override
    {
        std::printf("%-50s %10s %17s %10s %13s\n", "", "measured", "least to most", "baseline", "must reach");
        return true;
    }

    void ReportRuns(const std::vector<Run>& /*runs*/) override
    {
        for (const Row& row : mRows) {
            const bool holds = !row.limit || row.measured <= *row.limit;
            mAllHold = mAllHold && holds;
            std::printf("%-50s %10.2f ", row.what.c_str(), row.measured);
            row.spread ? std::printf("%8.2f to %-6.2f", row.spread->least, row.spread->most)
                       : std::printf("%17s", "");
            row.baseline ? std::printf(" %10.2f", *row.baseline) : std::printf(" %10s", "");
            row.limit ? std::printf("   <= %7.2f  %s\n", *row.limit, holds ? "" : "MISSED")
                      : std::printf("\n");
        }
        std::fflush(stdout);
    }

    Rows mRows;
    bool mAllHold = true;
};

} // namespace
} // namespace plinkaroo

int main(int argc, char** argv)
try {
    using namespace plinkaroo;

    if (argc >= 3 && argv[1] == std::string_view("--probe")) {
        runProbe(argv[2], std::span(argv + 3, argc - 3));
        return EXIT_SUCCESS;
    }

    // A machine without a sound card should still pay for the mixer.
    ::setenv("ALSOFT_DRIVERS", "null", /*replace=*/0);

    Table table;
    for (const auto& [name, measure] : {std::pair("ticks", &ticks),
                                        {"frames", frames},
                                        {"start", start},
                                        {"changes", changes},
                                        {"slow start", slowStart},
                                        {"memory", memory},
                                        {"idling", idling},
                                        {"size", size}})
        table.add(name, measure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&table);
    return table.allHold() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::fprintf(stderr, "plinkaroo_bench: %s\n", error.what());
    return EXIT_FAILURE;
}
