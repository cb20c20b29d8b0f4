/*
 * Turns finished jobs into pack entries and writes them as separate files and as one pack. Adding
 * a job checks its entries against those gathered so far, because several pages may share a
 * descriptor; the writing steps then go through the gathered entries. Files whose content is
 * already right are left untouched.
 */
#include "bake/pipeline/Output.h"

#include "bake/support/Files.h"
#include "engine/core/Error.h"

namespace plinkaroo {
namespace {

// Kinds without a case of their own, such as the maps, are packed as plain data.
AssetKind packedKind(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Sound: return AssetKind::Sound;
    case SourceKind::Atlas: return AssetKind::Atlas;
    case SourceKind::Picture: return AssetKind::Picture;
    case SourceKind::Font: return AssetKind::Font;
    case SourceKind::Descriptor: return AssetKind::Descriptor;
    default: return AssetKind::Data;
    }
}

std::vector<PackEntry> entriesOf(const Job& job, const Asset* descriptor)
{
    std::vector<PackEntry> entries;
    for (const Baked& baked : job.results) {
        // The first result finds no entries yet and is the standard definition; a later one finds
        // some and is the high one.
        const TextureQuality quality = entries.empty() ? TextureQuality::Standard : TextureQuality::High;
        const auto add = [&](const Asset& asset, ByteView data) -> PackEntry& {
            return entries.emplace_back(PackEntry{.id = asset.id,
                                                  .kind = packedKind(asset.kind),
                                                  .path = asset.path,
                                                  .preload = asset.preload,
                                                  .use = asset.use,
                                                  .quality = quality,
                                                  .language = job.language,
                                                  .width = baked.width,
                                                  .height = baked.height,
                                                  .data = data});
        };
        // The reference holds only until the next add, which may move the entries, so its fields
        // are set before the descriptor is added.
        PackEntry& picture = add(*job.asset, baked.data);
        picture.descriptor = descriptor ? descriptor->id : NO_RESOURCE;
        picture.format = baked.format;
        if (descriptor)
            add(*descriptor, baked.descriptor);
        // A second entry for the same asset and quality, told apart by its format.
        if (!baked.compressed.empty())
            add(*job.asset, baked.compressed).format = PixelFormat::Dxt1;
    }
    return entries;
}

std::string fileNameOf(const PackEntry& entry)
{
    // The parts follow in a fixed order: path "a/b" in language "de" and high quality becomes
    // "a/b.de.hd.webp". Plain data gets no extension here.
    std::string name = entry.path;
    if (!entry.language.empty())
        name += "." + entry.language;
    if (entry.quality == TextureQuality::High)
        name += ".hd";
    switch (entry.kind) {
    case AssetKind::Data: return name;
    case AssetKind::Descriptor: return name + ".json";
    case AssetKind::Sound: return name + ".ogg";
    default: break;
    }
    switch (entry.format) {
    case PixelFormat::Dxt1: return name + ".dxt1";
    case PixelFormat::Dxt5: return name + ".dxt5";
    default: return name + ".webp";
    }
}

void update(const std::filesystem::path& file, ByteView content)
{
    // Rewriting equal content would give the file a new modification time for nothing.
    if (!exists(file) || readSource(file) != asText(content))
        writeWhole(file, content);
}

} // namespace

void Output::add(const Job& job)
{
    // A failed job has no results and so adds nothing.
    const std::vector<PackEntry> entries = entriesOf(job, mCatalogue.find(job.asset->descriptor));
    // The entries are checked before the first is stored, so a job that conflicts leaves nothing
    // behind. Finding the same key with equal data is fine: that is how pages share a descriptor.
    for (const PackEntry& entry : entries) {
        const auto shared = mEntries.find(keyOf(entry));
        if (shared != mEntries.end() && asText(shared->second.data) != asText(entry.data)) {
            throw Error(job.asset->source + ": the frames or glyphs of " + job.asset->name +
                        " differ from those of the other pages of " + job.asset->descriptor);
        }
    }
    for (const PackEntry& entry : entries)
        mEntries[keyOf(entry)] = entry;
}

void Output::writeFiles(const std::filesystem::path& folder) const
{
    for (const auto& [key, entry] : mEntries)
        update(folder / fileNameOf(entry), entry.data);
}

void Output::writePackFile(const std::filesystem::path& file) const
{
    std::vector<PackEntry> entries;
    for (const auto& [key, entry] : mEntries)
        entries.push_back(entry);
    update(file, writePack(entries));
}

} // namespace plinkaroo
