/*
 * Checks the banners for results and big matches and the points that rise from a bubble: which
 * picture is chosen, where it stands and how long it lasts. Results come from levels played to
 * their end, while the other two are called up directly on a board at rest. One rig serves all
 * cases of a test, so each case must clear its pictures away before the next.
 */
#include "generated/Resources.h"
#include "view/ViewRig.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

TEST(Banners, ResultIsNamedAndHoldsTheGameUntilItHasFaded)
{
    // The threshold is the score for the first star. The second case clears the board but falls
    // short of 5000, and the third spends its only move with the 2 still hanging.
    const struct {
        const char* board;
        int numMoves;
        int threshold;
        const char* frame;
    } cases[] = {
        {"1 1", 5, 10, "message_level_win"},
        {"1 1", 5, 5000, "message_level_fail_not_enough_score"},
        {"1 1 2", 1, 10, "message_level_fail_out_of_moves"},
    };
    ViewRig rig({}, true);
    for (const auto& example : cases) {
        LevelData level = levelOf(example.board);
        level.meta.objective = {
            LevelObjective::ClearBubbles, {}, {example.threshold, 6000, 7000}, example.numMoves};
        rig.play(level);
        rig.placeShot({0, 1}, 1);
        rig.runUntilMessage(Game::MSG_ON_SHOW_GAME_OVER_MESSAGE);

        // The banner must go between 3.2 and 3.3 seconds after the message, and the game is
        // released together with it.
        rig.run(3.2);
        EXPECT_THAT(rig.framesShown("message_"), ElementsAre(example.frame));
        EXPECT_NEAR(boundsOf(*rig.shown("message_").at(0)).width(), 0.8 * 540, 0.01);
        EXPECT_EQ(rig.countSounds(res::LEVEL_START), 1);
        EXPECT_FALSE(rig.game().gameOverMessageComplete);

        rig.run(0.1);
        EXPECT_TRUE(rig.game().gameOverMessageComplete);
        EXPECT_FALSE(rig.shows("message_"));
    }
}

TEST(Banners, BigMatchesKeepTheirOwnTimeAndFollowTheGameArea)
{
    ViewRig rig({}, true);
    rig.play("1 2");
    realViews.showBigMatchMessage(rig.world(), 1);
    rig.run(0.5);
    realViews.showBigMatchMessage(rig.world(), 3);
    // Both banners are on view when the window changes, so each has to move to the new centre, at
    // 1920 / 2 = 960.
    rig.resize({1920, 1080});

    EXPECT_THAT(rig.framesShown("message_"), ElementsAre("message_big_match_1", "message_big_match_3"));
    EXPECT_NEAR(rig.shown("message_").at(0)->centerInWindow().x, 960, 0.01);
    EXPECT_EQ(rig.countSounds(res::BIG_MATCH1) + rig.countSounds(res::BIG_MATCH3), 2);
    EXPECT_NEAR(rig.ticksUntilGone("message_big_match_1"), 45, 1);
    // The half second between their starts returns as 30 ticks between their ends, so neither
    // banner cut the other short.
    EXPECT_EQ(rig.ticksUntilGone("message_big_match_3"), 30);
}

TEST(RisingPoints, ShowWhatWasEarnedClearOfTheWallAlsoWhenReused)
{
    const struct {
        PointsKind kind;
        int points;
        // Empty where no picture exists for the points, as for a pop of 12. The kind matters too:
        // 250 shows the 100 picture for a drop but its own for a bouncer.
        std::vector<std::string> frames;
    } cases[] = {
        {PointsKind::Pop, 10, {"points_pop10"}},
        {PointsKind::Pop, 12, {}},
        {PointsKind::Pop, 100, {"points_pop100"}},
        {PointsKind::Pop, 105, {}},
        {PointsKind::Drop, 250, {"points_drop100"}},
        {PointsKind::Bouncer, 50, {}},
        {PointsKind::Bouncer, 250, {"points_bouncer250"}},
        {PointsKind::Collect, 1000, {"points_free_target1000"}},
    };
    ViewRig rig;
    rig.play("1 2");
    Bo& bubble = *rig.world().grid[{0, 0}];
    for (const auto& example : cases) {
        bubble.pointsKind = example.kind;
        bubble.points = example.points;
        rig.world().createRisingPoints(bubble);

        // At their largest.
        rig.tick(8);
        EXPECT_EQ(rig.framesShown("points_"), example.frames);
        // The bubble hangs in the first column, where a wide picture centred on it would cross the
        // wall. It is pushed right until its left edge is at 0.
        for (const Sprite* sprite : rig.shown("points_"))
            EXPECT_NEAR(boundsOf(*sprite).minX, 0, 1);
        rig.tick(30);
        EXPECT_THAT(rig.game().getLayerAt(Game::LAYER_TEXT).children(), testing::IsEmpty());
    }
}

} // namespace
} // namespace plinkaroo
