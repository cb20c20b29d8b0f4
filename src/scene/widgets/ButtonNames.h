#pragma once

#include <string_view>

/// The entity names by which a scene tells its buttons and toggles apart.
namespace plinkaroo::btn {

inline constexpr std::string_view OK = "btn_ok";
inline constexpr std::string_view CLOSE = "btn_x";
inline constexpr std::string_view PAUSE = "btn_pause";
inline constexpr std::string_view SETTINGS = "btn_settings";
inline constexpr std::string_view RESTART = "btn_restart";
inline constexpr std::string_view BACK_TO_MAP = "btn_back_to_map";
inline constexpr std::string_view MUSIC = "btn_music";
inline constexpr std::string_view EFFECTS = "btn_effects";

} // namespace plinkaroo::btn
