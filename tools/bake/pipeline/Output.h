#pragma once

#include "bake/pipeline/Job.h"

namespace plinkaroo {

/// The pack's entries, ordered by id; their data points into the jobs.
class Output {
public:
    explicit Output(const Catalogue& catalogue) : mCatalogue(catalogue) {}

    /// Throws an Error, and adds nothing, when the job's descriptor differs from that of a page that shares
    /// it.
    void add(const Job& job);

    /// Each entry as a file of its own, to look at. Like the pack, a file that is up to date is left alone.
    void writeFiles(const std::filesystem::path& folder) const;
    void writePackFile(const std::filesystem::path& file) const;

private:
    using Key = std::tuple<ResourceId, std::string, TextureQuality, PixelFormat>;

    static Key keyOf(const PackEntry& entry)
    {
        return {entry.id, entry.language, entry.quality, entry.format};
    }

    const Catalogue& mCatalogue;
    std::map<Key, PackEntry> mEntries;
};

} // namespace plinkaroo
