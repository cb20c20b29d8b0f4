/*
 * Turns a list of entries into one block of bytes and back. Both functions go through the same
 * three runs in the same order: the index, a table with one 32-bit size for each entry, and the
 * data end to end. The layout describes itself nowhere, so a field that is added, moved or widened
 * in one function has to change alike in the other.
 */
#include "engine/assets/AssetPack.h"

namespace plinkaroo {
namespace {

void writeBlock(ByteWriter& out, ByteView bytes)
{
    out.int32(static_cast<int>(bytes.size()));
    out.bytes(bytes);
}

} // namespace

// The index comes first and the data after it, so that reading the index pages in none of the data.
Bytes writePack(const std::vector<PackEntry>& entries)
{
    ByteWriter out;
    out.int32(static_cast<int>(entries.size()));
    for (const PackEntry& entry : entries) {
        out.int16(entry.id);
        out.uint8(static_cast<int>(entry.kind));
        writeBlock(out, asBytes(entry.path));
        out.uint8(static_cast<int>(entry.preload));
        out.uint8(static_cast<int>(entry.use));
        out.int16(entry.descriptor);
        out.uint8(static_cast<int>(entry.quality));
        out.uint8(static_cast<int>(entry.format));
        writeBlock(out, asBytes(entry.language));
        out.int16(entry.width);
        out.int16(entry.height);
    }
    for (const PackEntry& entry : entries)
        out.int32(static_cast<int>(entry.data.size()));
    for (const PackEntry& entry : entries)
        out.bytes(entry.data);
    return out.written();
}

std::vector<PackEntry> readPack(ByteView pack)
{
    ByteReader in(pack);
    std::vector<PackEntry> entries(in.int32());
    for (PackEntry& entry : entries) {
        entry.id = in.int16();
        entry.kind = static_cast<AssetKind>(in.uint8());
        entry.path = in.text(in.int32());
        entry.preload = static_cast<Preload>(in.uint8());
        entry.use = static_cast<PictureUse>(in.uint8());
        // NO_RESOURCE has to come back as -1, since the registry tests for it before it uses this
        // as an index.
        entry.descriptor = in.int16();
        entry.quality = static_cast<TextureQuality>(in.uint8());
        entry.format = static_cast<PixelFormat>(in.uint8());
        entry.language = in.text(in.int32());
        entry.width = in.int16();
        entry.height = in.int16();
    }
    // Three entries have a table of 12 bytes. Cutting it out leaves `in` at the first entry's
    // data, and the two readers then advance side by side.
    ByteReader sizes(in.bytes(std::int64_t{4} * std::ssize(entries)));
    for (PackEntry& entry : entries)
        entry.data = in.bytes(sizes.int32());
    return entries;
}

} // namespace plinkaroo
