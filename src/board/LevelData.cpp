/*
 * Writes a level's metadata as JSON text and names its objective. toJson builds one ordered
 * object, which keeps the keys in the order written here, and takes the nested parts from the two
 * describe overloads.
 */
#include "board/LevelData.h"

#include <nlohmann/json.hpp>

namespace plinkaroo {
namespace {

using Json = nlohmann::ordered_json;

Json describe(const Objective& objective)
{
    Json json{{"levelObjective", toText(objective.levelObjective)}};
    int number = 0;
    for (const Target& target : objective.targets) {
        // Keys count from 1: target1Type, target1Amount and so on to target3Amount. Targets that
        // are not in use are written too.
        const std::string name = "target" + std::to_string(++number);
        json[name + "Type"] = target.type;
        json[name + "Amount"] = target.amount;
    }
    json["scoreStars"] = objective.scoreStars;
    json["numMoves"] = objective.numMoves;
    return json;
}

Json describe(const LevelLayout& layout)
{
    // Each inner pair starts with a string, so the library makes an object of the list, not an
    // array.
    return {{"colors", layout.colors},
            {"symmetricColors", layout.symmetricColors},
            {"symmetricLayout", layout.symmetricLayout},
            {"manual", layout.manual},
            {"optimizeMatches", layout.optimizeMatches}};
}

} // namespace

std::string_view toText(LevelObjective objective)
{
    switch (objective) {
    case LevelObjective::ReachScore: return "reach_score";
    case LevelObjective::ClearBubbles: return "clear_bubbles";
    case LevelObjective::PopBubbles: return "pop_bubbles";
    case LevelObjective::FreeTargets: return "free_targets";
    }
    // Reached when a cast has put a number outside 1 to 4 into the enum.
    throw Error("invalid level objective");
}

std::string LevelMeta::toJson() const
{
    const Json json{{"id", id},           {"tutorial", tutorial},
                    {"theme", theme},     {"objective", describe(objective)},
                    {"comment", nullptr}, {"layout", describe(layout)}};
    // The record may be the damaged one that is being reported, so its text need not be UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace plinkaroo
