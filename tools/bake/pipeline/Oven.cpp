/*
 * Turns a job into its baked results, choosing the way by the kind of its asset. Drawings are
 * expanded first and then rendered at one or two scales, while sounds and levels go straight to
 * their bakers. These three go through the cache, under a key made of a code hash and all the
 * inputs gathered here, so whatever else comes to shape a result must join its key. The string
 * table and the map description are made afresh each time. The map description reads the results
 * of other jobs, so the atlases that decorate maps must be finished before it.
 */
#include "bake/pipeline/Oven.h"

#include "bake/data/MapDescription.h"
#include "bake/data/Route.h"
#include "bake/levels/LevelBaker.h"
#include "bake/pictures/PictureBakers.h"
#include "bake/sound/SoundBaker.h"
#include "bake/support/Files.h"
#include "bake/support/Parallel.h"
#include "engine/core/Error.h"
#include "generated/BakerSettings.h"

#include <algorithm>
#include <set>

namespace plinkaroo {
namespace {

/// The names and contents of all files in a folder and below.
std::string contentsOf(const std::filesystem::path& folder)
{
    // The iterator gives files in no fixed order. The set sorts them, so that an unchanged folder
    // gives the same string each time.
    const std::set<std::filesystem::path> files(std::filesystem::recursive_directory_iterator(folder), {});
    std::string contents;
    for (const std::filesystem::path& file : files) {
        // The set holds folders too, which have no contents to read. The zero bytes keep a name
        // and its contents apart, or "a" with "bc" would read like "ab" with "c".
        if (is_regular_file(file))
            contents += file.lexically_relative(folder).string() + '\0' + readSource(file) + '\0';
    }
    return contents;
}

// The standard definition comes first and the high one, if the asset has it, second. drawn() and
// maps() rely on that order.
std::vector<PictureSettings> definitionsOf(const Asset& asset)
{
    // A lossless asset is Exact at both scales, whatever fidelity is passed in.
    const auto at = [&](double scale, Fidelity lossy) {
        return PictureSettings{scale, asset.lossless ? Fidelity::Exact : lossy, asset.compressed,
                               asset.untrimmed, asset.dxt5};
    };
    std::vector definitions = {at(asset.standardScale, asset.decorates() ? Fidelity::Busy : Fidelity::Fine)};
    if (asset.highScale)
        definitions.push_back(at(*asset.highScale, Fidelity::Dense));
    return definitions;
}

Baked render(SourceKind kind, const Drawing& drawing, const PictureSettings& settings)
{
    switch (kind) {
    case SourceKind::Atlas: return bakeAtlas(drawing, settings);
    case SourceKind::Font: return bakeFont(drawing, settings);
    default: return bakePicture(drawing, settings);
    }
}

/// The voice line big_match1 speaks the banner big_match_1.
std::string bannerKeyOf(std::string soundName)
{
    // Only the last character is split off, so the number must be a single digit.
    return soundName.insert(soundName.size() - 1, "_");
}

} // namespace

// The catalogue and the texts are kept by reference and must outlive the oven.
Oven::Oven(std::filesystem::path sources, const Catalogue& catalogue, const Texts& texts, Cache cache,
           bool withHighDefinition)
    : mSources(std::move(sources)),
      mCatalogue(catalogue),
      mTexts(texts),
      mCache(std::move(cache)),
      mWithHighDefinition(withHighDefinition)
{}

std::vector<Baked> Oven::bake(const Job& job, std::span<const Job> finished) const
{
    switch (job.asset->kind) {
    case SourceKind::Sound: return {sound(job)};
    case SourceKind::Levels: return {levels(job)};
    case SourceKind::Strings: return {{toBytes(mTexts.stringTable())}};
    case SourceKind::Maps: return {maps(job, finished)};
    default: return drawn(job);
    }
}

// The "tr" function refers to the job and to this oven, so the context must not outlive either.
DrawingContext Oven::contextFor(const Job& job) const
{
    DrawingContext context{.variables = Scope(), .characterSets = mTexts.characterSets()};
    for (const auto& [name, value] : job.asset->variables)
        context.variables.set(name, Value::read(value));
    if (job.asset->localised)
        context.functions["tr"] = {1, 1,
                                   [&](Arguments key) { return mTexts.get(job.language, key[0].text()); }};

    // Only an asset that decorates a map gets the route functions, and only if the catalogue has a
    // maps asset. They read the first such asset's source.
    const auto place = job.asset->decorates();
    const auto maps = std::ranges::find(mCatalogue.assets(), SourceKind::Maps, &Asset::kind);
    if (place && maps != mCatalogue.assets().end())
        context.functions.merge(routeFunctions(mSources / maps->source, place->second));
    return context;
}

// The cache is asked with the expanded drawing, which holds just what it uses of imports, variables and
// texts.
std::vector<Baked> Oven::drawn(const Job& job) const
{
    const Asset& asset = *job.asset;
    const Drawing drawing = expandDrawing(sourceOf(job), contextFor(job));
    // The kind is part of the key because one drawing gives different results as a picture, an
    // atlas or a font.
    const std::string ingredients =
        PICTURE_CODE_HASH + std::to_string(static_cast<int>(asset.kind)) + drawing.fingerprint();

    const std::vector<PictureSettings> definitions = definitionsOf(asset);
    // Without high definition only the first definition, the standard one, is baked.
    std::vector<Baked> results(mWithHighDefinition ? definitions.size() : 1);
    // Each thread writes to its own slot, so the results need no lock and keep their order
    // whichever ends first.
    forEachInParallel(results.size(), [&](size_t i) {
        results[i] = mCache.fetch(ingredients + definitions[i].fingerprint(), [&] {
            try {
                return render(asset.kind, drawing, definitions[i]);
            } catch (const Error& error) {
                // The bakers see only the expanded drawing, so the source is named here.
                throw Error(sourceOf(job).string() + ": " + error.what());
            }
        });
    });
    return results;
}

Baked Oven::sound(const Job& job) const
{
    SoundRequest request{sourceOf(job), std::filesystem::path(job.asset->path).filename(), job.language};
    // For a sound that is not localised the text stays empty, and the key shows that too.
    if (job.asset->localised)
        request.spokenText = mTexts.get(job.language, bannerKeyOf(request.name));
    // The key takes in the whole folder around the source, so a change to any file there bakes the
    // sound again.
    const std::string ingredients = SOUND_CODE_HASH + job.asset->source + '\0' + request.name + '\0' +
                                    request.language + '\0' + request.spokenText + '\0' +
                                    contentsOf(request.source.parent_path());
    return mCache.fetch(ingredients, [&] { return Baked{bakeSound(request)}; });
}

Baked Oven::levels(const Job& job) const
{
    // The source of levels is a folder, and a change to any file in it bakes them all again.
    const std::string ingredients = LEVEL_CODE_HASH + contentsOf(sourceOf(job));
    return mCache.fetch(ingredients, [&] { return Baked{bakeLevels(sourceOf(job))}; });
}

Baked Oven::maps(const Job& job, std::span<const Job> finished) const
{
    Decorations decorations;
    // Jobs without results are passed over silently. The front result is the one at standard
    // scale, so the map description follows that scale's descriptor.
    for (const Job& atlas : finished) {
        if (const auto place = atlas.asset->decorates(); place && !atlas.results.empty())
            decorations[*place] = atlas.results.front().descriptor;
    }
    return {toBytes(bakeMapDescription(sourceOf(job), decorations, mTexts))};
}

} // namespace plinkaroo
