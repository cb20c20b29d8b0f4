/*
 * Checks how points arise and what they set off: combos and bouncers, stars, big matches, and
 * targets that fall. Boards are kept small so that each score can be worked out by hand, and the
 * results are read from the match result, the game's counters, and the sounds and messages that
 * the rig has noted.
 */
#include "GameTest.h"

#include "engine/core/Bag.h"
#include "game/objects/Bouncer.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;
using Scoring = GameTest;

TEST_F(Scoring, ComboRaisesThePointsAndTheBouncersUntilAShotMisses)
{
    const auto numVisible = [&] { return std::ranges::count(world().bouncer, true, &Bouncer::visible); };
    play("C . . . #");
    for (int shot = 0; shot < 21; ++shot) {
        // Restores the breakable before each shot, so that 21 hits in a row do not use it up.
        bubbleAt({0, 0}).code = BubbleCode::BREAKABLE + 3;
        placeShot({1, 0}, 1);
        // Each hit in a row adds 5 points: 10, 15, 20, up to the cap of 100, which is reached when
        // shot is 18.
        EXPECT_EQ(world().matchResult.pointsEarned, std::min(100, 10 + 5 * shot));
        tick();
        EXPECT_EQ(numVisible(), std::min(4, shot + 1));
    }

    // This shot lands beside the # and hits nothing that scores. It ends the combo, so the next
    // hit is worth 10 again, but it takes away only the last bouncer.
    placeShot({5, 0}, 1);
    run(1);
    EXPECT_EQ(numVisible(), 3);
    EXPECT_FALSE(world().bouncer[3]->visible);
    EXPECT_EQ(countSounds(res::HIT_OBSTACLE), 1);
    EXPECT_EQ(countSounds(res::BUBBLE_SNAP), 21);

    placeShot({1, 0}, 1);
    EXPECT_EQ(world().matchResult.pointsEarned, 10);
    EXPECT_EQ(countSounds(res::BOUNCER_APPEAR4), 2);
}

TEST_F(Scoring, StarNeedsMoreThanItsScoreAndOneBookingCanEarnTwo)
{
    LevelData level = levelOf("1");
    level.meta.objective.scoreStars = {100, 200, 300};
    play(level);
    std::vector<int> stars;
    onMessage = [&](const Message& message) {
        if (message.type == Game::MSG_ON_STAR_EARNED)
            stars.push_back(message.payload<Bag>().get<int>("numStarsEarned"));
    };

    game().givePoints(100);
    EXPECT_THAT(stars, ElementsAre());
    // The total goes from 100 to 201, past both 100 and 200. A score of exactly 100 had earned
    // nothing.
    game().givePoints(101);
    EXPECT_THAT(stars, ElementsAre(1, 2));
    game().givePoints(5000);
    EXPECT_THAT(stars, ElementsAre(1, 2, 3));
    EXPECT_EQ(countSounds(res::EARN_STAR2), 1);
}

TEST_F(Scoring, BigMatchHasThreeSizes)
{
    for (const auto& [numBubbles, size] : {std::pair(24, 0), {25, 1}, {35, 2}, {44, 2}, {45, 3}}) {
        LevelData level = levelOf(belowObstacles(5, ""));
        // The shot itself is the last bubble of the group, hence one less on the board.
        int numLeft = numBubbles - 1;
        // Turns the first numLeft filled cells into color 1 and empties the others, along with the
        // cell where the shot will land. Empty cells do not use up the count, because the
        // decrement comes last in the condition.
        for (BubbleDef& def : level.grid)
            def.code = def.code && def.cell != Point(0, 0) && numLeft-- > 0 ? 1 : 0;
        play(level);
        placeShot({0, 0}, 1);
        EXPECT_EQ(game().lastBigMatchSize, size) << numBubbles;
        EXPECT_EQ(countMessages(Game::MSG_ON_BIG_MATCH), size > 0);
    }
}

TEST_F(Scoring, DroppedTargetCountsWhenItLetsGoAndScoresAtTheFloor)
{
    LevelData level = levelOf("1 1 . . 2 2\n b");
    level.meta.objective.levelObjective = LevelObjective::PopBubbles;
    level.meta.objective.targets = {{{2, 2}}};
    play(level);
    // Pops three 1s, and the concealed b falls as a 2. That makes 4 of 6 cleared at once, but the
    // score stays at 30 until the fallen bubble brings its 100.
    placeShot({2, 0}, 1);
    EXPECT_EQ(game().numStandardBubblesTotal, 6);
    EXPECT_EQ(game().numStandardBubblesCleared, 4);

    runUntilMessage(Game::MSG_ON_COLLECT_TARGET);
    EXPECT_EQ(game().numRemainingCollectibles, 1);
    EXPECT_LE(game().score, 30);
    settle();
    EXPECT_EQ(game().score, 130);
}

} // namespace
} // namespace plinkaroo
