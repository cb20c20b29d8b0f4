/*
 * Builds the levels from their sources, checks them and packs them into the deflated level file.
 * Each level is checked alone first, and then the whole set for its order and for repeated grids.
 */
#include "bake/levels/LevelBaker.h"

#include "bake/levels/LevelFileWriter.h"
#include "bake/levels/LevelRules.h"
#include "bake/levels/StageFiles.h"

namespace plinkaroo {

std::vector<LevelData> buildLevels(const std::vector<LevelSource>& sources)
{
    std::vector<LevelData> levels;
    // All at once, so that the levels can be mended together.
    std::string faults;
    for (const LevelSource& source : sources) {
        try {
            checkLevel(levels.emplace_back(source.build()));
            checkFinale(source, levels.back());
        } catch (const Error& error) {
            faults += (faults.empty() ? "" : "\n") + ("level " + std::to_string(source.meta.id) + ": ") +
                      error.what();
        }
    }
    // A source that fails to build adds no level, so only past this point does levels[i] belong to
    // sources[i], as checkGridsDiffer() needs.
    if (!faults.empty())
        throw Error(faults);
    checkSequence(levels);
    checkGridsDiffer(sources, levels);
    return levels;
}

Bytes bakeLevels(const std::filesystem::path& folder)
{
    return deflateBytes(writeLevelFile(buildLevels(readLevelSources(folder))));
}

} // namespace plinkaroo
