/*
 * Turns the source of the map description into the compact JSON that the game reads. Paths and
 * numbers are flattened and measured for each layout, the decorations' positions are taken from
 * the atlas descriptors, and the stage names from the texts. The number of looks and of layouts
 * follows from the source itself, and every failure on the way is reported with the source's name.
 */
#include "bake/data/MapDescription.h"

#include "bake/support/Files.h"
#include "engine/core/Error.h"

#include <nlohmann/json.hpp>

namespace plinkaroo {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t NUM_NODES = 20;
constexpr size_t NUMBERS_PER_SEGMENT = 8;

// Works depth first and keeps the order: [[1, 2], [3, [4]]] becomes [1, 2, 3, 4]. A lone value
// becomes a list of one, which lets the recursion treat both alike.
Json flattened(const Json& nested)
{
    if (!nested.is_array())
        return Json::array({nested});
    Json list = Json::array();
    for (const Json& element : nested) {
        const Json part = flattened(element);
        list.insert(list.end(), part.begin(), part.end());
    }
    return list;
}

Json listsByLayout(const Json& source, const std::string& key, size_t length)
{
    Json lists = Json::array();
    for (const Json& layout : source.at(key)) {
        lists.push_back(flattened(layout));
        if (lists.back().size() != length)
            throw Error("each layout of \"" + key + "\" must have " + std::to_string(length) + " numbers");
    }
    return lists;
}

// The result is a flat list of x, y, x, y without names, so its order is all that ties a position
// to its frame. The plain json type sorts keys, while the Json used elsewhere here keeps the order
// of the file and would mix up the pairs.
Json positionsIn(ByteView descriptor)
{
    Json positions = Json::array();
    // Like the game, this reader hands the frames out in the order of their names.
    const nlohmann::json atlas = nlohmann::json::parse(asText(descriptor));
    for (const nlohmann::json& frame : atlas.at("frames")) {
        if (!frame.contains("position"))
            throw Error("a decoration's frame lacks x and y");
        for (const double coordinate : frame.at("position"))
            positions.push_back(std::lround(coordinate));
    }
    return positions;
}

Json assemble(const Json& source, const Decorations& decorations, const Texts& texts)
{
    // With 20 nodes there are 19 segments, so a path must have 19 * 8 = 152 numbers, and the list
    // of numbers 20 * 2 = 40.
    Json maps = {{"distribution", flattened(source.at("distribution"))},
                 {"paths", listsByLayout(source, "paths", (NUM_NODES - 1) * NUMBERS_PER_SEGMENT)},
                 {"numbers", listsByLayout(source, "numbers", NUM_NODES * 2)},
                 {"colors", flattened(source.at("colors"))}};

    // Each look has two entries among the colours, so six of them make three looks.
    const int numLooks = static_cast<int>(maps["colors"].size() / 2);
    const int numLayouts = static_cast<int>(maps["paths"].size());
    for (int look = 0; look < numLooks; ++look) {
        for (int layout = 0; layout < numLayouts; ++layout) {
            const auto atlas = decorations.find({look, layout});
            // An absent atlas still adds an empty list, because the place in the list tells look
            // and layout: with 4 layouts, look 1 and layout 2 are at 1 * 4 + 2 = 6.
            maps["candy"].push_back(atlas == decorations.end() ? Json::array() : positionsIn(atlas->second));
        }
    }
    for (const std::string& language : texts.languages()) {
        for (const Texts::Line& stage : texts.stageNames(language))
            maps["names"][stage.key][language] = stage.text;
    }
    maps["cells"] = std::vector<Json>(numLayouts, Json::array());
    return maps;
}

} // namespace

std::string bakeMapDescription(const std::filesystem::path& source, const Decorations& decorations,
                               const Texts& texts)
{
    const std::string text = readSource(source);
    try {
        // dump() belongs inside the try as well, since it throws for text that is not valid UTF-8.
        return assemble(Json::parse(text), decorations, texts).dump();
    } catch (const std::exception& error) {
        throw Error(source.string() + ": " + error.what());
    }
}

} // namespace plinkaroo
