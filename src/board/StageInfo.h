#pragma once

#include "board/Bezier.h"
#include "board/LevelMapAssets.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plinkaroo {

/// What the map description says about the stages. It is parsed at the first question.
///
/// Levels and stages count from 1; kinds, variations, nodes and segments from 0. Positions are pixels
/// of the 2048 x 1024 stage picture.
class StageInfo {
public:
    static constexpr int NUM_LEVELS_PER_STAGE = 20;
    static constexpr int NUM_STAGES = 50;
    static constexpr int NUM_LEVELS = NUM_STAGES * NUM_LEVELS_PER_STAGE;
    static constexpr int NUM_KINDS = 10;
    static constexpr int NUM_VARIATIONS = 4;

    /// As 0xRRGGBB.
    struct PathColors {
        std::uint32_t ahead;
        std::uint32_t behind;
    };

    static constexpr int levelToStage(int level)
    {
        return (level - 1 + NUM_LEVELS_PER_STAGE) / NUM_LEVELS_PER_STAGE;
    }
    static constexpr int levelToNode(int level) { return (level - 1) % NUM_LEVELS_PER_STAGE; }
    static constexpr int firstLevelOf(int stage) { return (stage - 1) * NUM_LEVELS_PER_STAGE + 1; }
    /// The last level of its stage, the stage's showpiece, whose first pass completes the stage.
    static constexpr bool isFinale(int level) { return levelToNode(level) == NUM_LEVELS_PER_STAGE - 1; }

    /// One of the ten looks.
    static int getStageKind(int stage);
    /// One of the four layouts.
    static int getStageVariation(int stage);
    /// In the current language, or else in English.
    static std::optional<std::string> getStageName(int stage);
    /// The map art of a level's stage.
    static LevelMapAssets::Ids getAssetIds(int level);

    static Vec2 getWaypointCoordinates(int node, int variation);
    /// The path from node `segment` to the next.
    static Bezier getBezier(int segment, int variation);
    /// The top right corner of the box that holds the node's level number.
    static Vec2 getLevelNumberCoordinates(int node, int variation);
    /// The top left corner of each frame of the stage's decoration atlas, in the frames' order.
    static std::vector<Vec2> getCandyCoordinates(int stage);
    static PathColors getPathColors(int stage);
};

} // namespace plinkaroo
