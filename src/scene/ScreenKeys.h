#pragma once

#include <string_view>

/// What scenes hand each other in a Bag. A key is a flag unless a value is named.
namespace plinkaroo::key {

/// The game screen is to begin a level.
inline constexpr std::string_view START = "start";
/// That level comes from outside the game screen, so its tutorial is shown.
inline constexpr std::string_view MAP = "map";
/// An int: which level.
inline constexpr std::string_view LEVEL = "level";
/// A LevelMeta: the objective to announce.
inline constexpr std::string_view META = "meta";
/// A std::string: the tutorial to show.
inline constexpr std::string_view TUTORIAL_ID = "tutorialId";
/// Two ints: how the level was passed.
inline constexpr std::string_view NUM_STARS_EARNED = "numStarsEarned";
inline constexpr std::string_view SCORE = "score";

/// What the player chose in a dialog over the game screen.
inline constexpr std::string_view RESTART = "restart";
inline constexpr std::string_view RESUME = "resume";
inline constexpr std::string_view BACK_TO_MAP = "backToMap";
/// A dialog was left by the back key.
inline constexpr std::string_view BACK = "back";

/// The level was passed: for the first time or again, and perhaps it is the last of its stage.
inline constexpr std::string_view LEVEL_PASS = "levelPass";
inline constexpr std::string_view FIRST_PASS = "firstPass";
inline constexpr std::string_view SECOND_TRY = "secondTry";
inline constexpr std::string_view STAGE_COMPLETE = "stageComplete";

/// Two ints: a level of the stage that is left, and the level that the map is to show next.
inline constexpr std::string_view OLD_LEVEL = "oldLevel";
inline constexpr std::string_view NEW_LEVEL = "newLevel";
/// The map is to pan over the stage that it enters.
inline constexpr std::string_view TEASE = "tease";
/// An int: the stage to announce.
inline constexpr std::string_view STAGE = "stage";

} // namespace plinkaroo::key
