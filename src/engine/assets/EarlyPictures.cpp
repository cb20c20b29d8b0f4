/*
 * Starts decoding the start-up pictures that have a single WebP variant, each on its own thread.
 * The threads read straight from the pack, which must outlive them.
 */
#include "engine/assets/EarlyPictures.h"

#include <algorithm>

namespace plinkaroo {

EarlyPictures::EarlyPictures(ByteView pack)
{
    const std::vector<PackEntry> entries = readPack(pack);
    for (const PackEntry& entry : entries) {
        const bool isOnlyVariant =
            std::ranges::count(entries, entry.id, &PackEntry::id) == 1 && !entry.isBlocks();
        if (entry.isPicture() && entry.preload == Preload::Start && isOnlyVariant)
            pictures.push_back({entry.id, entry.data, unpack(entry.data)});
    }
}

std::future<Image> EarlyPictures::unpack(ByteView file)
{
    // Without the explicit policy, decoding might be put off until someone waits for it.
    return std::async(std::launch::async, [file] { return Image::decodeWebP(file); });
}

} // namespace plinkaroo
