/*
 * Reads the catalogue of assets, one to a line, and refuses whatever it cannot make sense of. Each
 * line is taken apart word by word into an Asset, first five fixed fields and then options in any
 * order, and joins the list if its id and name are new. References to descriptors are checked once
 * the whole file is read, so a descriptor may stand below the asset that uses it.
 */
#include "bake/data/Catalogue.h"

#include "bake/drawing/Value.h"
#include "bake/support/Files.h"
#include "bake/support/Words.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace plinkaroo {
namespace {

// The keys are views of string literals, which last as long as the program.
template <typename Meaning>
using Vocabulary = std::map<std::string_view, Meaning>;

const Vocabulary<SourceKind> KINDS = {
    {"sound", SourceKind::Sound}, {"atlas", SourceKind::Atlas},           {"picture", SourceKind::Picture},
    {"font", SourceKind::Font},   {"levels", SourceKind::Levels},         {"strings", SourceKind::Strings},
    {"maps", SourceKind::Maps},   {"descriptor", SourceKind::Descriptor},
};
const Vocabulary<Preload> PRELOADS = {{"start", Preload::Start}, {"early", Preload::Early}};
const Vocabulary<PictureUse> USES = {{"near-size", PictureUse::NearSize},
                                     {"offscreen", PictureUse::Offscreen}};
// Pointers to members, so that one lookup yields the very field to set.
const Vocabulary<bool Asset::*> FLAGS = {{"compressed", &Asset::compressed},
                                         {"dxt5", &Asset::dxt5},
                                         {"localised", &Asset::localised},
                                         {"lossless", &Asset::lossless},
                                         {"untrimmed", &Asset::untrimmed}};

// Checks before at(), whose own exception would not tell which word is wrong.
template <typename Meaning>
Meaning lookUp(const Vocabulary<Meaning>& vocabulary, std::string_view word, const std::string& what)
{
    if (!vocabulary.contains(word))
        throw Error("unknown " + what + " '" + std::string(word) + "'");
    return vocabulary.at(word);
}

double readScale(const std::string& text)
{
    const double scale = Value(text).number();
    if (scale <= 0)
        throw Error("a scale must be above 0");
    return scale;
}

// The first '=' splits the option: "sd=0.5" gives the name "sd" and the value "0.5". A word
// without '=' has to be one of the FLAGS. Any name=value that is not listed here becomes a
// variable of the asset.
void readOption(std::string_view option, Asset& asset)
{
    const size_t equals = option.find('=');
    const std::string name(option.substr(0, equals));
    const std::string value(option.substr(equals + 1));
    if (equals == std::string_view::npos)
        asset.*lookUp(FLAGS, name, "option") = true;
    else if (name == "descriptor")
        asset.descriptor = value;
    else if (name == "sd")
        asset.standardScale = readScale(value);
    else if (name == "hd")
        asset.highScale = readScale(value);
    else if (name == "use")
        asset.use = lookUp(USES, value, "use");
    else if (name == "preload")
        asset.preload = lookUp(PRELOADS, value, "preload");
    else
        asset.variables[name] = value;
}

Asset readAsset(std::string_view line)
{
    Asset asset;
    const double id = Value::read(takeWord(line)).number();
    // Checked while still a double, because converting a number out of range to the id's type
    // would not give a dependable value.
    if (id < 0 || id >= NUM_RESOURCE_IDS)
        throw Error("an id must be from 0 to " + std::to_string(NUM_RESOURCE_IDS - 1));
    asset.id = static_cast<ResourceId>(id);
    // Each takeWord removes its word from the front of the line, so the order of these statements
    // is the order of the fields.
    asset.name = takeWord(line);
    asset.kind = lookUp(KINDS, takeWord(line), "kind");
    asset.path = takeWord(line);
    asset.source = takeWord(line);
    // The source is the last of the five fields, so a line that is too short lacks it whichever
    // field was forgotten.
    if (asset.source.empty())
        throw Error("a line needs an id, a name, a kind, a path and a source");
    for (const std::string_view option : wordsOf(line))
        readOption(option, asset);
    // Blocks come without the smaller copies that a picture drawn much smaller needs.
    const bool isPictureOrAtlas = asset.kind == SourceKind::Picture || asset.kind == SourceKind::Atlas;
    // Waits until all options are read, as they come in any order. The default use is Shrinkable,
    // so dxt5 without use=near-size is refused.
    if (asset.dxt5 && (!isPictureOrAtlas || asset.use != PictureUse::NearSize || asset.compressed))
        throw Error("only a picture or atlas of use=near-size, and not compressed, can be of dxt5");
    return asset;
}

} // namespace

// Both numbers come from the variables, so an atlas with "look=1 layout=2" gives the pair 1, 2,
// and one with only one of them gives nothing. A value that does not begin with a number makes
// stoi throw.
std::optional<std::pair<int, int>> Asset::decorates() const
{
    if (kind != SourceKind::Atlas || !variables.contains("look") || !variables.contains("layout"))
        return std::nullopt;
    return std::pair(std::stoi(variables.at("look")), std::stoi(variables.at("layout")));
}

Catalogue::Catalogue(const std::filesystem::path& file)
{
    forEachLine(file, [this](std::string_view line) { add(readAsset(line)); });
    for (const Asset& asset : mAssets) {
        // Looked up for every asset, but the result counts only for atlases and fonts.
        const Asset* descriptor = find(asset.descriptor);
        if (asset.hasDescriptor() && (!descriptor || descriptor->kind != SourceKind::Descriptor))
            throw Error(file.string() + ": " + asset.name + " needs the name of a descriptor");
    }
}

// The pointer leads into mAssets. Only the constructor adds to that list, so later growth cannot
// move the asset away.
const Asset* Catalogue::find(std::string_view name) const
{
    const auto asset = std::ranges::find(mAssets, name, &Asset::name);
    return asset == mAssets.end() ? nullptr : &*asset;
}

// Both must be unique: find() goes by name and would never reach a second asset of the same name.
void Catalogue::add(Asset asset)
{
    for (const Asset& other : mAssets) {
        if (other.id == asset.id || other.name == asset.name)
            throw Error("the id or the name is already that of " + other.name);
    }
    mAssets.push_back(std::move(asset));
}

} // namespace plinkaroo
