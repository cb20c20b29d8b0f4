/*
 * Keeps the frame names as compile-time constants and turns a number into one of them. Views hand
 * single names straight to their sprites; for a numbered family they call pick(), which takes the
 * game's own number, such as a colour code or hit points, and finds its place in the list. Every
 * name is a view of a string literal, so what pick() returns stays valid for the whole run.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace plinkaroo {

/// The frame names of the play screen's sprite atlas and of the message atlas. A numbered family is a
/// list, with its lowest number at index 0.
struct SpriteSheet {
    using Name = std::string_view;
    // A list with more names than COUNT does not compile. One with fewer does: the places left at
    // its end hold empty names, which pick() hands on as if the number had no picture.
    template <size_t COUNT>
    using Family = std::array<Name, COUNT>;

    // Bubbles
    static constexpr Family<7> sequence_bubble_colorxxx{"bubble_color1", "bubble_color2", "bubble_color3",
                                                        "bubble_color4", "bubble_color5", "bubble_color6",
                                                        "bubble_color7"};
    // Counted from one hit point, so two left means index 1 and "bubble_breakable_2hp".
    static constexpr Family<3> sequence_bubble_breakable_xxxhp{"bubble_breakable_1hp", "bubble_breakable_2hp",
                                                               "bubble_breakable_3hp"};
    static constexpr Family<3> sequence_bubble_collectiblexxx{"bubble_collectible1", "bubble_collectible2",
                                                              "bubble_collectible3"};
    static constexpr Name FRAME_BUBBLE_CONCEAL = "bubble_conceal";
    static constexpr Name FRAME_BUBBLE_LINEBLAST = "bubble_lineblast";
    static constexpr Name FRAME_BUBBLE_OBSTACLE = "bubble_obstacle";

    // The cannon
    static constexpr Family<7> sequence_bubble_glow_colorxxx{
        "bubble_glow_color1", "bubble_glow_color2", "bubble_glow_color3", "bubble_glow_color4",
        "bubble_glow_color5", "bubble_glow_color6", "bubble_glow_color7"};
    static constexpr Name FRAME_CANNON_BG = "cannon_bg";
    static constexpr Name FRAME_CLOUD_MOVES = "cloud_moves";
    // MovesCounter swaps this in for the plain cloud when the count comes to Game::FEW_MOVES.
    static constexpr Name FRAME_CLOUD_MOVES_LOW = "cloud_moves_low";

    // Bouncers
    static constexpr Family<4> sequence_lollipop_stickxxx{"lollipop_stick1", "lollipop_stick2",
                                                          "lollipop_stick3", "lollipop_stick4"};
    // Serves a bouncer twice: as the ball, and as the additive highlight that flares over it after
    // a hit.
    static constexpr Name FRAME_LOLLIPOP_CIRCLE = "lollipop_circle";
    static constexpr Name FRAME_LOLLIPOP_GLOW = "lollipop_glow";

    // Rising points
    static constexpr Family<19> sequence_points_popxxx{
        "points_pop10", "points_pop15", "points_pop20", "points_pop25", "points_pop30",
        "points_pop35", "points_pop40", "points_pop45", "points_pop50", "points_pop55",
        "points_pop60", "points_pop65", "points_pop70", "points_pop75", "points_pop80",
        "points_pop85", "points_pop90", "points_pop95", "points_pop100"};
    // Starts at 100 and goes up by 50, so both defaults of pick() have to be replaced: with 100
    // and 50, the number 200 gives index 2.
    static constexpr Family<4> sequence_points_bouncerxxx{"points_bouncer100", "points_bouncer150",
                                                          "points_bouncer200", "points_bouncer250"};
    static constexpr Name FRAME_POINTS_DROP100 = "points_drop100";
    static constexpr Name FRAME_POINTS_FREE_TARGET1000 = "points_free_target1000";

    // Scenery
    static constexpr Name FRAME_BORDER = "border";

    // The HUD
    static constexpr Name FRAME_PROGRESS = "progress";
    static constexpr Name FRAME_UI_BAR = "ui_bar";
    static constexpr Name FRAME_UI_BOX = "ui_box";
    static constexpr Name FRAME_UI_ORNAMENT = "ui_ornament";
    static constexpr Name FRAME_UI_PAUSE_BUTTON = "ui_pause_button";
    static constexpr Name FRAME_UI_STAR_EMPTY = "ui_star_empty";
    static constexpr Name FRAME_UI_STAR_FILLED = "ui_star_filled";
    static constexpr Name FRAME_UI_TARGET_CLEAR_ALL_BUBBLES = "ui_target_clear_all_bubbles";
    static constexpr Name FRAME_UI_TARGET_REACH_SCORE = "ui_target_reach_score";
    static constexpr Family<7> sequence_ui_target_collect_colorxxx{
        "ui_target_collect_color1", "ui_target_collect_color2", "ui_target_collect_color3",
        "ui_target_collect_color4", "ui_target_collect_color5", "ui_target_collect_color6",
        "ui_target_collect_color7"};
    static constexpr Family<3> sequence_ui_target_free_collectiblexxx{
        "ui_target_free_collectible1", "ui_target_free_collectible2", "ui_target_free_collectible3"};

    // The message atlas
    static constexpr Family<3> sequence_message_big_match_xxx{"message_big_match_1", "message_big_match_2",
                                                              "message_big_match_3"};
    static constexpr Name FRAME_MESSAGE_LEVEL_WIN = "message_level_win";
    static constexpr Name FRAME_MESSAGE_LEVEL_FAIL_OUT_OF_MOVES = "message_level_fail_out_of_moves";
    static constexpr Name FRAME_MESSAGE_LEVEL_FAIL_NOT_ENOUGH_SCORE = "message_level_fail_not_enough_score";

    /// The member with that number in a family that counts from `first` by `step`. Where there is none it
    /// is the empty name, for which a sprite shows nothing.
    static constexpr Name pick(std::span<const Name> family, int number, int first = 1, int step = 1)
    {
        // Division rounds toward zero, so a number between two members lands on the lower one, and
        // one just below `first` can land on index 0. The next line rejects both. `step` must not
        // be 0.
        const int index = (number - first) / step;
        // Take the points_pop family with first 10 and step 5. 25 gives index 3, and 10 + 3 * 5 is
        // 25 again, so it is a member. 27 also gives index 3 but does not lead back to 27. 105
        // gives index 19, one past the end.
        const bool isMember = number >= first && number == first + index * step && index < std::ssize(family);
        return isMember ? family[index] : Name();
    }
};

} // namespace plinkaroo
