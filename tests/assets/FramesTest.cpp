/*
 * Looks up in the baked atlases the frame names that the game's screens ask for, so that a renamed
 * or dropped sprite fails here and not while playing. Single names and numbered families go
 * through expectFrames(), which reports missing names one by one; animation clips are fetched as
 * whole sequences and their frame sizes compared. Each test first creates a Device and then uses
 * the global textures.
 */
#include "board/StageInfo.h"
#include "generated/Resources.h"
#include "support/Device.h"
#include "view/SpriteSheet.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

using Names = std::initializer_list<std::string_view>;

// Uses findFrame(), whose result can be tested, so a missing name is reported with its atlas and
// the loop goes on to the next.
void expectFrames(ResourceId atlas, std::span<const std::string_view> names)
{
    for (const std::string_view name : names)
        EXPECT_TRUE(textures().allocate(atlas)->findFrame(name))
            << name << " in " << assetRegistry().path(atlas);
}

TEST(FramesTest, ThePlayScreenFindsEverySpriteAndMessage)
{
    using S = SpriteSheet;
    const Device device;

    // Spans let generated arrays of different lengths share one list.
    for (const auto family : std::initializer_list<std::span<const S::Name>>{
             S::sequence_bubble_colorxxx, S::sequence_bubble_breakable_xxxhp,
             S::sequence_bubble_collectiblexxx, S::sequence_bubble_glow_colorxxx,
             S::sequence_lollipop_stickxxx, S::sequence_points_popxxx, S::sequence_points_bouncerxxx,
             S::sequence_ui_target_collect_colorxxx, S::sequence_ui_target_free_collectiblexxx})
        expectFrames(res::SPRITES, family);
    expectFrames(res::SPRITES, Names{S::FRAME_BUBBLE_CONCEAL,
                                     S::FRAME_BUBBLE_LINEBLAST,
                                     S::FRAME_BUBBLE_OBSTACLE,
                                     S::FRAME_CANNON_BG,
                                     S::FRAME_CLOUD_MOVES,
                                     S::FRAME_CLOUD_MOVES_LOW,
                                     S::FRAME_LOLLIPOP_CIRCLE,
                                     S::FRAME_LOLLIPOP_GLOW,
                                     S::FRAME_POINTS_DROP100,
                                     S::FRAME_POINTS_FREE_TARGET1000,
                                     S::FRAME_BORDER,
                                     S::FRAME_UI_BAR,
                                     S::FRAME_UI_BOX,
                                     S::FRAME_UI_ORNAMENT,
                                     S::FRAME_UI_PAUSE_BUTTON,
                                     S::FRAME_UI_STAR_EMPTY,
                                     S::FRAME_UI_STAR_FILLED,
                                     S::FRAME_UI_TARGET_CLEAR_ALL_BUBBLES,
                                     S::FRAME_UI_TARGET_REACH_SCORE,
                                     S::FRAME_PROGRESS});
    // The messages are baked once per language and this sees only the current one; PackTest
    // compares the frame names and sizes of the languages with each other.
    expectFrames(res::MESSAGES, S::sequence_message_big_match_xxx);
    expectFrames(res::MESSAGES, Names{S::FRAME_MESSAGE_LEVEL_WIN, S::FRAME_MESSAGE_LEVEL_FAIL_OUT_OF_MOVES,
                                      S::FRAME_MESSAGE_LEVEL_FAIL_NOT_ENOUGH_SCORE});
}

TEST(FramesTest, TheMapFindsItsFramesInEveryLook)
{
    const Device device;

    expectFrames(res::MAP_ELEMENTS, Names{"waypoint1", "waypoint_2a", "waypoint_2b", "waypoint_streaks",
                                          "map_waypoint_star", "avatar", "star", "settings_icon"});
    expectFrames(res::MAP_ORNAMENTS,
                 Names{"map_ornament_1a", "map_ornament_1b", "map_ornament_2a", "map_ornament_2b"});
    expectFrames(res::MAP_PUPPY, Names{"puppy_1", "puppy_2"});
    // The buttons' page depends on the stage, so every stage is asked, even if some of them share
    // a look.
    for (int stage = 1; stage <= StageInfo::NUM_STAGES; ++stage)
        expectFrames(LevelMapAssets(stage).mapElements.page,
                     Names{"waypoint", "next_a", "next_b", "prev_a", "prev_b"});
}

TEST(FramesTest, EveryClipIsUnbrokenAndKeepsOneCanvas)
{
    // One clip, given as the arguments of sequence(). Two clips may live in one atlas, and one
    // prefix may begin another: bubble_cloud_ also starts bubble_cloud_reveal_, so a prefix
    // without its numbers would not tell them apart.
    struct Run {
        ResourceId atlas;
        std::string_view prefix;
        int first;
        int last;
    };
    constexpr Run RUNS[] = {
        {res::BUBBLE_SHINE, "bubble_shine/", 0, 39},
        {res::BUBBLE_CLOUD, "bubble_cloud_", 1, 51},
        {res::BUBBLE_CLOUD, "bubble_cloud_reveal_", 1, 29},
        {res::BUBBLE_SPARKLE, "bubble_sparkle/", 0, 108},
        {res::BUBBLE_POP, "bubble_pop/", 0, 65},
        {res::LINEBLAST, "bubble_pop_blast/", 0, 33},
        {res::LINEBLAST, "lineblast_shockwave/", 0, 8},
        {res::COOKIE_DEBRIS, "cookie_debris/", 0, 49},
        {res::SPARKLE_BURST, "sparkle_burst/", 0, 51},
        {res::PROGRESS_BAR, "progress_bar/", 0, 99},
        {res::PRINCESS_1, "princess_1/", 0, 9},
        {res::PRINCESS_2, "princess_2/", 0, 38},
        {res::PRINCESS_3, "princess_3/", 0, 38},
        {res::PRINCESS_4, "princess_4/", 0, 27},
        {res::PRINCESS_5, "princess_5/", 0, 7},
        {res::PUPPY, "puppy/", 0, 50},
    };
    const Device device;

    for (const Run& run : RUNS) {
        const std::span<const Frame> frames =
            textures().allocate(run.atlas)->sequence(run.prefix, run.first, run.last);
        // The size is the canvas the frame was drawn on, not its trimmed rect in the atlas, so
        // frames with smaller contents still match. A differing canvas would shift the picture
        // from one frame to the next.
        for (const Frame& frame : frames)
            EXPECT_EQ(frame.size, frames.front().size) << frame.name;
    }
}

} // namespace
} // namespace plinkaroo
