#pragma once

#include "engine/assets/AssetPack.h"

#include <filesystem>
#include <map>
#include <optional>

namespace plinkaroo {

/// In the order of baking: those that take longest come first.
enum class SourceKind { Sound, Atlas, Picture, Font, Levels, Strings, Maps, Descriptor };

/// One line of the catalogue.
struct Asset {
    ResourceId id = NO_RESOURCE;
    std::string name;
    SourceKind kind = SourceKind::Picture;
    std::string path;
    std::string source; ///< relative to the catalogue

    std::string descriptor; ///< its name
    double standardScale = 1;
    std::optional<double> highScale;
    bool compressed = false;
    bool dxt5 = false;
    bool localised = false;
    bool lossless = false;
    bool untrimmed = false;
    Preload preload = Preload::Never;
    PictureUse use = PictureUse::Shrinkable;
    std::map<std::string, std::string> variables;

    bool isDrawn() const { return kind == SourceKind::Picture || hasDescriptor(); }
    bool hasDescriptor() const { return kind == SourceKind::Atlas || kind == SourceKind::Font; }
    /// The look and the layout of the map, if this is an atlas of decorations.
    std::optional<std::pair<int, int>> decorates() const;
};

class Catalogue {
public:
    /// Throws an Error that names line and cause.
    explicit Catalogue(const std::filesystem::path& file);

    const std::vector<Asset>& assets() const { return mAssets; }
    /// Null when there is none.
    const Asset* find(std::string_view name) const;

private:
    void add(Asset asset);

    std::vector<Asset> mAssets;
};

} // namespace plinkaroo
