/*
 * Answers questions about stages and their maps from one JSON resource, which is parsed once and
 * then shared by all the lookups. Stages count from 1, while kinds, variations, nodes and segments
 * count from 0. The lists are flat, so each method works out an index; at() throws when it lies
 * outside the list.
 */
#include "board/StageInfo.h"

#include "engine/Runtime.h"

#include <generated/Resources.h>
#include <nlohmann/json.hpp>

namespace plinkaroo {
namespace {

using Json = nlohmann::json;

constexpr int POINTS_PER_SEGMENT = 4;

/// The whole map description, as parsed at the first call.
const Json& getData()
{
    // If parsing throws, the static stays uninitialised and the next call tries again.
    static const Json parsed = Json::parse(asText(assetRegistry().data(res::MAPS)));
    return parsed;
}

/// The "distribution" is a flat list of one such pair for each stage.
enum DistributionColumn { KIND, VARIATION, NUM_COLUMNS };

/// Lists of points are stored flat: x, y, x, y.
Vec2 pointAt(const Json& list, int index)
{
    return {list.at(2 * index).get<double>(), list.at(2 * index + 1).get<double>()};
}

/// A stage's kind and variation are stored counting from 1.
int distributionAt(int stage, DistributionColumn column)
{
    // Stage 3 has its kind at index 4 and its variation at index 5.
    return getData().at("distribution").at(NUM_COLUMNS * (stage - 1) + column).get<int>() - 1;
}

std::uint32_t colorAt(int index)
{
    const auto text = getData().at("colors").at(index).get<std::string>();
    // "0xFF" and "255" both give 255.
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, text.starts_with("0x") ? 16 : 10));
}

} // namespace

int StageInfo::getStageKind(int stage)
{
    return distributionAt(stage, KIND);
}

int StageInfo::getStageVariation(int stage)
{
    return distributionAt(stage, VARIATION);
}

std::optional<std::string> StageInfo::getStageName(int stage)
{
    // A stage without names yields an empty object, and so the result is nullopt instead of an
    // exception.
    const Json names = getData().at("names").value(std::to_string(stage), Json::object());
    for (const std::string& language : {localisation().language(), std::string(FALLBACK_LANGUAGE)}) {
        if (names.contains(language))
            return names[language].get<std::string>();
    }
    return std::nullopt;
}

LevelMapAssets::Ids StageInfo::getAssetIds(int level)
{
    return LevelMapAssets(levelToStage(level)).getIds();
}

Vec2 StageInfo::getWaypointCoordinates(int node, int variation)
{
    // Each stage's nodes are those of the first.
    const bool isLast = isFinale(firstLevelOf(1) + node);
    // A curve starts at each node but the last, which is the end of the curve before it.
    return isLast ? getBezier(node - 1, variation).p3 : getBezier(node, variation).p0;
}

Bezier StageInfo::getBezier(int segment, int variation)
{
    const Json& path = getData().at("paths").at(variation);
    // Segments share no stored points: segment 2 starts at point 8, which is number 16 of the
    // list.
    const int first = POINTS_PER_SEGMENT * segment;
    return {pointAt(path, first), pointAt(path, first + 1), pointAt(path, first + 2),
            pointAt(path, first + 3)};
}

Vec2 StageInfo::getLevelNumberCoordinates(int node, int variation)
{
    return pointAt(getData().at("numbers").at(variation), node);
}

std::vector<Vec2> StageInfo::getCandyCoordinates(int stage)
{
    const Json& list =
        getData().at("candy").at(NUM_VARIATIONS * getStageKind(stage) + getStageVariation(stage));
    std::vector<Vec2> corners;
    // The number of corners found so far is also the next index. Six numbers give three corners;
    // an odd count makes pointAt throw.
    while (2 * corners.size() < list.size())
        corners.push_back(pointAt(list, static_cast<int>(corners.size())));
    return corners;
}

StageInfo::PathColors StageInfo::getPathColors(int stage)
{
    const int kind = getStageKind(stage);
    // Two colours for each kind: kind 3 has entries 6 and 7.
    return {.ahead = colorAt(2 * kind), .behind = colorAt(2 * kind + 1)};
}

} // namespace plinkaroo
