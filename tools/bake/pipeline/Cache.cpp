/*
 * Keeps baked results in files named by a hash of their ingredients. A fetch tries to load the
 * file, and otherwise bakes and stores the result, so an unreadable entry costs no more than
 * another bake. Storing and loading must agree on the order of the fields.
 */
#include "bake/pipeline/Cache.h"

#include "bake/support/Files.h"
#include "engine/core/Error.h"

#include <glib.h>

#include <memory>
#include <optional>

namespace plinkaroo {
namespace {

// Hexadecimal digits, which can serve as a file name whatever the text contains.
std::string hashOf(std::string_view text)
{
    const std::unique_ptr<char, decltype(&g_free)> digits(
        g_compute_checksum_for_data(G_CHECKSUM_SHA1, asBytes(text).data(), text.size()), g_free);
    return digits.get();
}

void store(const std::filesystem::path& file, const Baked& baked)
{
    // Two sizes, three blocks each preceded by its length, then one byte for the format. An empty
    // block is just a length of 0.
    ByteWriter out;
    out.int32(baked.width);
    out.int32(baked.height);
    for (const Bytes* block : {&baked.data, &baked.descriptor, &baked.compressed}) {
        out.int32(static_cast<int>(block->size()));
        out.bytes(*block);
    }
    out.uint8(static_cast<int>(baked.format));
    writeWhole(file, out.written());
}

/// Nothing when the file is missing or cut short.
std::optional<Baked> load(const std::filesystem::path& file)
{
    try {
        const std::string content = readSource(file);
        ByteReader in(asBytes(content));
        Baked baked;
        baked.width = in.int32();
        baked.height = in.int32();
        // Counts the bytes taken so far: blocks of 100, 20 and 0 bytes make 8 + 104 + 24 + 4 =
        // 140, and a 141st byte is the format.
        size_t read = 2 * sizeof(std::int32_t);
        for (Bytes* block : {&baked.data, &baked.descriptor, &baked.compressed}) {
            *block = toBytes(asText(in.bytes(in.int32())));
            read += sizeof(std::int32_t) + block->size();
        }
        // One written before pictures could be of blocks ends here.
        if (content.size() > read)
            baked.format = static_cast<PixelFormat>(in.uint8());
        return baked;
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

Baked Cache::fetch(std::string_view ingredients, const std::function<Baked()>& bake) const
{
    const std::filesystem::path file = mFolder / hashOf(ingredients);
    if (std::optional<Baked> known = load(file))
        return *std::move(known);
    // If baking throws, nothing is stored, and the next fetch tries again.
    Baked baked = bake();
    store(file, baked);
    return baked;
}

} // namespace plinkaroo
