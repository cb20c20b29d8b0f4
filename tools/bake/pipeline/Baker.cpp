/*
 * Runs a whole bake: it plans a job for each wanted asset and language, bakes them in parallel,
 * writes the results, and draws contact sheets if asked to. The jobs carry the results from one
 * stage to the next. A fault in one job is recorded and the others go on, while errors outside a
 * job's own steps end the run.
 */
#include "bake/pipeline/Baker.h"

#include "bake/pipeline/Output.h"
#include "bake/pipeline/Oven.h"
#include "bake/pipeline/Progress.h"
#include "bake/sheets/ContactSheets.h"
#include "bake/support/Parallel.h"
#include "engine/core/Error.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>

namespace plinkaroo {
namespace {

// The order of the members matters: the oven is built from the catalogue and the texts, and
// isComplete() reads the options, so these must be initialised before it.
class Baker {
public:
    explicit Baker(const BakeOptions& options)
        : mOptions(options),
          mCatalogue(options.sources / "catalogue.txt"),
          mTexts(options.sources / "text"),
          mOven(options.sources, mCatalogue, mTexts,
                Cache(options.cache.empty() ? options.output / "cache" : options.cache), isComplete())
    {}

    std::vector<std::string> run(std::ostream& log)
    {
        planJobs();
        bakeJobs(log);
        writeOutput();
        if (!mOptions.sheets.empty())
            writeSheets();
        return {mFaults.begin(), mFaults.end()};
    }

private:
    bool isComplete() const { return mOptions.only.empty(); }

    // The line break keeps a text from matching across the end of the path and the start of the
    // source.
    bool isWanted(const Asset& asset) const
    {
        return isComplete() || std::ranges::any_of(mOptions.only, [&](const std::string& text) {
                   return (asset.path + '\n' + asset.source).find(text) != std::string::npos;
               });
    }

    void planJobs()
    {
        for (const Asset& asset : mCatalogue.assets()) {
            // Descriptors get no job of their own, since they come out of baking the pages that
            // name them.
            if (asset.kind == SourceKind::Descriptor || !isWanted(asset))
                continue;
            // An asset that is not localised gets one job, with an empty language.
            for (const std::string& language :
                 asset.localised ? mTexts.languages() : std::vector<std::string>(1))
                mJobs.push_back({&asset, language});
        }
        if (mJobs.empty())
            throw Error("no asset has such a path or source");
        std::ranges::stable_sort(mJobs, {}, [](const Job& job) { return job.asset->kind; });
    }

    void bakeJobs(std::ostream& log)
    {
        Progress progress(log, mOptions.onTerminal, mJobs.size());
        const auto bakeAll = [&](std::span<Job> jobs, std::span<const Job> finished) {
            forEachInParallel(jobs.size(), [&](size_t i) {
                // A failed bake leaves the results empty, which is how later steps recognise it.
                // It counts as progress all the same.
                attempt([&] { jobs[i].results = mOven.bake(jobs[i], finished); });
                progress.finished(jobs[i].asset->path);
            });
        };
        // The map description, which is sorted last, needs the decorations.
        const auto maps =
            std::ranges::find(mJobs, SourceKind::Maps, [](const Job& job) { return job.asset->kind; });
        // The first batch must be complete before the second reads its results. Without a map
        // among the jobs, the second batch is empty.
        bakeAll({mJobs.begin(), maps}, {});
        bakeAll({maps, mJobs.end()}, {mJobs.begin(), maps});
    }

    void writeOutput()
    {
        Output output(mCatalogue);
        for (const Job& job : mJobs)
            attempt([&] { output.add(job); });
        output.writeFiles(mOptions.output);
        // A run limited to some assets would make a pack that lacks the rest. Faults hold the pack
        // back too, unless the options say to keep going.
        if (isComplete() && (mFaults.empty() || mOptions.keepGoing))
            output.writePackFile(mOptions.output / "assets.pack");
    }

    void writeSheets()
    {
        forEachInParallel(mJobs.size(), [this](size_t i) {
            if (mJobs[i].asset->isDrawn() && !mJobs[i].results.empty())
                attempt([&] { writeSheet(mJobs[i]); });
        });
    }

    void writeSheet(const Job& job) const
    {
        const Baked& baked = job.results.front();
        const std::string name = std::filesystem::path(job.asset->path).filename().string() +
                                 (job.language.empty() ? "" : "." + job.language);
        writeContactSheet(baked, mOptions.sheets / (name + ".png"));

        if (const auto place = job.asset->decorates()) {
            // Bakes the asset separately because a limited run may not have it among its jobs.
            const auto bakeNamed = [this](const std::string& assetName) {
                const Asset* asset = mCatalogue.find(assetName);
                if (!asset)
                    throw Error("the catalogue lacks " + assetName);
                return mOven.bake({asset}, {}).front();
            };
            writeMapSheet(bakeNamed("MAP" + std::to_string(place->first)), baked, bakeNamed("MAPS"),
                          place->second, mOptions.sheets / (name + ".composed.png"));
        }
    }

    // Called from several threads at once, hence the lock. It catches whatever derives from
    // std::exception and keeps the message alone.
    void attempt(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const std::exception& error) {
            const std::scoped_lock lock(mFaultsMutex);
            mFaults.insert(error.what());
        }
    }

    const BakeOptions& mOptions;
    Catalogue mCatalogue;
    Texts mTexts;
    Oven mOven;
    std::vector<Job> mJobs;
    std::mutex mFaultsMutex;
    std::set<std::string> mFaults; ///< a bad file that many assets share is reported once
};

} // namespace

std::vector<std::string> bakeAssets(const BakeOptions& options, std::ostream& log)
{
    return Baker(options).run(log);
}

} // namespace plinkaroo
