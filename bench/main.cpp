// Measures the game beside a bare window, and holds each figure against what it must reach. It opens real
// windows: on a machine without a display, run it under Xvfb with a screen of 1920 x 1080.

#include "Gauges.h"
#include "Probes.h"
#include "app/GameWindow.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <sstream>

namespace plinkaroo {
namespace {

using Figures = std::map<std::string, double>;

/// Runs a command on an empty data folder, and gathers what it reports.
Figures figuresOf(const std::string& command)
{
    const TemporaryFolder dataFolder;
    ::setenv("XDG_DATA_HOME", dataFolder.path().c_str(), 1);

    Figures figures{{"startedAt", milliseconds()}};
    FILE* output = ::popen(("exec " + command).c_str(), "r");
    std::array<char, 64> name{};
    for (double value = 0; std::fscanf(output, "%63s %lf", name.data(), &value) == 2;)
        figures[name.data()] = value;
    if (::pclose(output) != 0)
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

Figures probe(const std::string& name)
{
    return figuresOf(inQuotes(std::filesystem::read_symlink("/proc/self/exe")) + " --probe " + name);
}

Figures baseline(Point size, int numFrames)
{
    std::ostringstream command;
    command << inQuotes(BASELINE_FILE) << ' ' << size.x << ' ' << size.y << ' ' << numFrames;
    return figuresOf(command.str());
}

struct Row {
    std::string what;
    double measured;
    double limit;
    std::optional<double> baseline;
};

using Rows = std::vector<Row>;

/// A tick against the bare frame in CPU time, for both are work on the CPU here, and the time that the bare
/// frame takes on the clock is mostly how busy the other cores are. It is measured before and after.
Rows ticks()
{
    const auto bareFrame = [] { return baseline(FULL_HD, 300).at("frameCpuMs"); };
    const double before = bareFrame();
    const Figures ours = probe("ticks");
    const double bare = (before + bareFrame()) / 2;
    const std::string level = ", level " + std::to_string(std::lround(ours.at("level")));
    return {{"tick and batches, % of a bare frame's CPU" + level, 100 * ours.at("tickMs") / bare, 0.5, bare},
            {"longest tick, ms", ours.at("longestTickMs"), 2},
            {"allocations while aiming and in flight", ours.at("allocations"), 0}};
}

Rows frames()
{
    const double bare = baseline(FULL_HD, 300).at("frameMs");
    return {{"whole frame at 1920 x 1080, median ms", probe("frames").at("frameMs"), 2 * bare, bare}};
}

Rows start()
{
    const auto timeToFirstFrame = [](const Figures& run) {
        return run.at("firstFrameAt") - run.at("startedAt");
    };
    std::vector<double> ours;
    std::vector<double> bare;
    for (int i = 0; i < 9; ++i) {
        bare.push_back(timeToFirstFrame(baseline(GAME_WINDOW.preferredSize, 1)));
        ours.push_back(timeToFirstFrame(probe("start")));
    }
    return {{"start to first frame, median ms", median(ours), 2 * median(bare), median(bare)}};
}

Rows changes()
{
    const Figures ours = probe("changes");
    return {{"longest frame at a level start, ms", ours.at("levelStartMs"), 100},
            {"longest frame at a stage change, ms", ours.at("stageChangeMs"), 100}};
}

Rows memory()
{
    const double bare = baseline(FULL_HD, 10).at("peakMb");
    const Figures ours = probe("memory");
    return {{"peak memory, MB", ours.at("peakMb"), bare + 200, bare},
            {"its growth from the 10th to the 200th level, %",
             100 * (ours.at("peakMb") / ours.at("earlyPeakMb") - 1), 5}};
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
        std::printf("%-50s %10s %10s %13s\n", "", "measured", "baseline", "must reach");
        return true;
    }

    void ReportRuns(const std::vector<Run>& /*runs*/) override
    {
        for (const Row& row : mRows) {
            const bool holds = row.measured <= row.limit;
            mAllHold = mAllHold && holds;
            std::printf("%-50s %10.2f ", row.what.c_str(), row.measured);
            row.baseline ? std::printf("%10.2f", *row.baseline) : std::printf("%10s", "");
            std::printf("   <= %7.2f  %s\n", row.limit, holds ? "" : "MISSED");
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

    if (argc == 3 && argv[1] == std::string_view("--probe")) {
        runProbe(argv[2]);
        return EXIT_SUCCESS;
    }

    // A machine without a sound card should still pay for the mixer.
    ::setenv("ALSOFT_DRIVERS", "null", /*replace=*/0);

    Table table;
    for (const auto& [name, measure] : {std::pair("ticks", &ticks),
                                        {"frames", frames},
                                        {"start", start},
                                        {"changes", changes},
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
