#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/core/Bytes.h"
#include "engine/graphics/Image.h"

#include <string>
#include <vector>

namespace plinkaroo {

enum class AssetKind : std::uint8_t {
    Picture,    ///< as its format says
    Atlas,      ///< a picture whose descriptor lists frames
    Font,       ///< a picture whose descriptor lists glyphs
    Descriptor, ///< JSON, see assets/README.md
    Sound,      ///< Ogg Vorbis
    Data,
};

enum class TextureQuality : std::uint8_t { Standard, High };

/// When an asset is loaded without being asked for.
enum class Preload : std::uint8_t {
    Never,
    Start, ///< before the first screen
    Early, ///< bit by bit, while the first screen shows
};

/// What becomes of a picture once it is loaded.
enum class PictureUse : std::uint8_t {
    Shrinkable, ///< goes to the GPU with mipmaps
    NearSize,   ///< is never drawn much smaller than it is, and so saves their memory
    Offscreen,  ///< stays in memory, to be copied into other pictures
};

/// One variant of one asset.
struct PackEntry {
    ResourceId id = NO_RESOURCE;
    AssetKind kind = AssetKind::Data;
    std::string path; ///< the same for all variants: "core/sprites"
    Preload preload = Preload::Never;
    PictureUse use = PictureUse::Shrinkable;
    ResourceId descriptor = NO_RESOURCE; ///< of an atlas or a font

    /// An asset that needs no second definition has only the standard one.
    TextureQuality quality = TextureQuality::Standard;
    PixelFormat format = PixelFormat::WebP;
    /// The variant for a GPU that takes compressed textures: a picture that also has a plain one.
    bool isCompressedVariant() const { return format == PixelFormat::Dxt1; }
    bool isBlocks() const { return format != PixelFormat::WebP; }
    /// Empty when the asset serves every language.
    std::string language;

    /// The size of a plain picture in layout units, which is the same in both definitions.
    int width = 0;
    int height = 0;

    ByteView data;

    bool isPicture() const
    {
        return kind == AssetKind::Picture || kind == AssetKind::Atlas || kind == AssetKind::Font;
    }
};

/// All assets in one block of bytes, as the baker writes it and the executable embeds it.
Bytes writePack(const std::vector<PackEntry>& entries);

/// The entries' data points into `pack`.
std::vector<PackEntry> readPack(ByteView pack);

/// The game's own pack. Link `embedded_assets` to have it.
ByteView embeddedPack();

} // namespace plinkaroo
