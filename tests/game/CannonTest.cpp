/*
 * Plays small levels drawn as text and checks how the cannon aims, which colours it deals, how it
 * reloads and what it reports when a step breaks. Shots are mostly placed directly on a cell
 * instead of being flown there. Rules that involve chance are tried over many seeds or many shots,
 * so that both the allowed colours and the forbidden ones would show.
 */
#include "GameTest.h"

#include "game/cannon/ReachableColors.h"

#include <set>

namespace plinkaroo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Cannon : public GameTest {
protected:
    /// The colours that come up while a breakable bubble in the top row uses up every shot.
    std::vector<int> nextColors(int count)
    {
        std::vector<int> colors{game().nextBulletType};
        for (int i = 1; i < count; ++i) {
            placeShot({10, 0}, 7);
            colors.push_back(game().nextBulletType);
            // Puts the bubble back to the same code after the shot, so it is not used up and the
            // picture keeps offering the same colours.
            bubbleAt({9, 0}).code = BubbleCode::BREAKABLE + 3;
        }
        return colors;
    }
};

TEST(Aim, FollowsThePointerAndIsASlingshotOnAPhone)
{
    struct Case {
        Vec2 pointer;
        double onDesktop;
        double onPhone;
    };
    // Offsets from the focal point, with y growing downwards. At {200, -10} the raw angle is about
    // -3 degrees, which is held at -10. At {100, 100} a phone aims the opposite way, at -135,
    // while a desktop stops at -10.
    const Case cases[] = {{{100, -100}, -45, -45}, {{200, -10}, -10, -10},  {{-200, -10}, -170, -170},
                          {{200, 0}, -10, -170},   {{100, 100}, -10, -135}, {{-100, 100}, -170, -45},
                          {{-200, 0}, -170, -10}};

    for (const bool isMobile : {false, true}) {
        GameRig rig({.device = {.device = {.isMobile = isMobile}, .windowSize = {1400, 1000}}});
        rig.play("1");
        for (const Case& aim : cases) {
            rig.press(rig.world().focalPoint + aim.pointer);
            EXPECT_NEAR(angleOf(rig.world().cannonRay.d), isMobile ? aim.onPhone : aim.onDesktop, TOLERANCE);
        }
    }
}

TEST_F(Cannon, FirstColorComesFromTheLowestRowThatShowsOne)
{
    std::set<int> seen;
    for (int seed = 1; seed < 20; ++seed) {
        play(levelOf("1 2\n 3 3\n 4 5 f\n # g"), seed);
        seen.insert(game().currentBulletType);
    }
    // The bottom row shows no colour, so the row above it decides. Over 19 seeds both of its
    // colours must turn up and no others.
    EXPECT_THAT(seen, ElementsAre(4, 5));

    play("5 6\n #");
    EXPECT_EQ(game().currentBulletType, game().levelData.meta.layout.colors.front());
}

TEST_F(Cannon, ColorsAreThoseInViewAndNoneComesThreeTimesInARow)
{
    for (const auto& [picture, palette] : {std::pair<std::string, std::set<int>>("4 5 a", {4, 5}),
                                           {"4 5 6", {4, 5, 6}},
                                           {"6 # #", {6}},
                                           {"# # #", {1, 2, 3}}}) {
        play(picture + " . . . . . . C");
        const std::vector<int> colors = nextColors(60);
        EXPECT_EQ(std::set(colors.begin(), colors.end()), palette) << picture;

        // With "6 # #" the colour 6 is the only one dealt, so runs of three cannot be avoided
        // there.
        if (picture.find('#') != std::string::npos)
            continue;
        for (const int color : palette)
            EXPECT_EQ(std::search_n(colors.begin(), colors.end(), 3, color), colors.end()) << picture;
        // Two in a row must still occur; only the third is ruled out.
        EXPECT_NE(std::ranges::adjacent_find(colors), colors.end());
    }
}

TEST_F(Cannon, WaitingBubbleIsRecoloredWhenItsColorIsGone)
{
    play("1 1 . 2");
    // The bubble on show and the game's record of the next colour are set together so that they
    // agree.
    cannon().nextBubble->code = game().nextBulletType = 1;
    // Completes a group of three 1s, which leaves 2 as the only colour on the board.
    placeShot({2, 0}, 1);
    EXPECT_EQ(cannon().currentBubble->code, 2);
    EXPECT_EQ(game().currentBulletType, 2);
}

TEST_F(Cannon, SwapTutorialStartsWithTwoColors)
{
    LevelData level = levelOf("1 2\n 1");
    level.meta.tutorial = "play_bubble_swap";
    for (int seed = 1; seed < 20; ++seed) {
        play(level, seed);
        EXPECT_EQ(game().nextBulletType, 2);
    }
}

TEST_F(Cannon, PlayerWhoIsStuckGetsOnlyColorsWithinReach)
{
    // One attempt above the threshold; it is set before play() so that the level starts with the
    // restriction in force.
    game().numAttempts = ReachableColors::NUM_ATTEMPTS + 1;
    play(R"(
        4 4 4 4 4 4 4 4 4 C 4
         # # # # # # # # # #
        # # # 5 # # # 6 # # #
    )");
    EXPECT_THAT(world().reachableColors, ElementsAre(5, 6));

    placeShot({0, 3}, 2);
    EXPECT_THAT(world().reachableColors, ElementsAre(2, 5, 6));
    EXPECT_NE(game().nextBulletType, 4);
    // The top row is in view, so the 4s are left out for being walled in by the row below, not for
    // being out of sight.
    EXPECT_NEAR(world().viewTop(), 0, TOLERANCE);
}

TEST_F(Cannon, ReloadBringsTheNextBubbleForwardUntilTheMovesRunOut)
{
    LevelData level = levelOf("1 2");
    level.meta.objective.numMoves = 3;
    play(level);
    Bo* waiting = cannon().nextBubble;
    EXPECT_THAT(waiting->position - world().cannonRay.p, IsAt(1.832, 2.1075));

    placeShot({2, 0}, 3);
    EXPECT_EQ(cannon().nextBubble->alpha, 0);
    EXPECT_EQ(runUntilMessage(Game::MSG_ON_CANNON_ANIM_FINISH), 18);
    // The same object moves up to become the current bubble, and the one behind it stays invisible
    // until the animation is over.
    EXPECT_EQ(cannon().currentBubble, waiting);
    EXPECT_EQ(waiting->position, world().cannonRay.p);
    EXPECT_EQ(cannon().nextBubble->alpha, 1);

    placeShot({3, 0}, 4);
    // After two of the three moves the last bubble is already in the cannon, so nothing is left to
    // wait behind it.
    EXPECT_EQ(cannon().nextBubble, nullptr);
    EXPECT_EQ(game().nextBulletType, BubbleCode::INVALID);
    placeShot({4, 0}, 5);
    EXPECT_EQ(cannon().currentBubble, nullptr);
    EXPECT_TRUE(game().outOfMoves);
}

TEST_F(Cannon, BrokenStepIsReportedBeforeItIsThrown)
{
    play("1");
    ASSERT_TRUE(game().shoot());
    // The shot has already taken the current bubble, so announcing the fire again breaks at once,
    // whereas the swap below breaks only on the next tick.
    EXPECT_THROW(game().notify(Game::MSG_ON_BULLET_FIRE), AssertError);
    game().notify(Game::MSG_DO_SWAP_COLORS);
    EXPECT_THROW(tick(), AssertError);

    const auto fired =
        AllOf(HasSubstr("CannonObject.onMessage"), HasSubstr(R"("isCurrentBubbleNull": "true")"),
              HasSubstr("1|1|false|true|99|false|false|false|false|false|2|0|true|reach_score"));
    // With no current bubble, the report can give a position for the next one only.
    const auto swapped = AllOf(HasSubstr(R"("mIsSwapping": "true")"), HasSubstr("nextBubble.position"),
                               Not(HasSubstr("currentBubble.position")));
    EXPECT_THAT(reports(), ElementsAre(fired, swapped));
}

} // namespace
} // namespace plinkaroo
