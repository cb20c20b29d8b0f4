/*
 * Plays levels through a ViewRig and reads the characters' moods from the frames of their sprites,
 * with Blinker also tested by itself. A test sets up a board, places a shot in a chosen cell and
 * runs the game until a frame comes or goes. Plinkaroo::extra decides whether the princess does
 * more than blink, so it has to be set before the board is.
 */
#include "app/Plinkaroo.h"
#include "engine/Runtime.h"
#include "generated/Resources.h"
#include "view/ViewRig.h"
#include "view/characters/Blinker.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

/// One green shot under it makes a match of the largest size.
constexpr std::string_view BIG_MATCH = R"(
    1 2 1 2 1 2 1 2 1 2 1
     3 3 3 3 3 3 3 3 3 3
    3 3 3 3 3 3 3 3 3 3 3
     3 3 3 3 3 3 3 3 3 3
    3 3 3 3 3 3 3 3 3 3 3
     3 3 3 3 3 3 3 3 3 3
)";
constexpr std::string_view CLOSED_EYES = "princess_1/0005";

// The flag is static and outlives a test, so the destructor clears it for those that follow. The
// rig, being a member, is built before the flag is set.
class RicherPrincess : public testing::Test {
protected:
    RicherPrincess() { Plinkaroo::extra = true; }
    ~RicherPrincess() override { Plinkaroo::extra = false; }

    ViewRig rig;
};

TEST(Blinker, BlinksSinglyOrInPairsWithLongWaitsBetween)
{
    constexpr double DT = 0.001;
    Blinker blinker(0.3);
    // Seconds until advance() next reports a change of the eyes. The count starts at one step,
    // because the call that ends the loop adds nothing.
    const auto nextSpell = [&] {
        double seconds = DT;
        while (!blinker.advance(DT))
            seconds += DT;
        return seconds;
    };
    EXPECT_NEAR(nextSpell(), 3, 2 * DT);

    int numPairs = 0;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(blinker.isClosed()) << "blink " << i;
        ASSERT_NEAR(nextSpell(), 0.45, 0.15 + 2 * DT) << "blink " << i;
        // A wait under a second is the gap within a pair: the eyes open for 0.3 seconds and close
        // for another 0.3. Only then comes the long wait, of 3.5 to 6.5 seconds.
        double wait = nextSpell();
        if (wait < 1) {
            ++numPairs;
            ASSERT_NEAR(wait, 0.3, 2 * DT) << "blink " << i;
            ASSERT_NEAR(nextSpell(), 0.3, 2 * DT) << "blink " << i;
            wait = nextSpell();
        }
        ASSERT_NEAR(wait, 5, 1.5 + 2 * DT) << "blink " << i;
    }
    EXPECT_NEAR(numPairs, 100, 35);
}

TEST(PlainPrincess, OnlyBlinks)
{
    ViewRig rig;
    rig.setUp(levelOf(BIG_MATCH));
    EXPECT_NEAR(rig.ticksUntilShown(CLOSED_EYES), 188, 2);

    rig.beginPlay();
    // Rows 1 to 5 hold fifty-two 3s, so a 3 in the empty row 6 makes a match of 53.
    rig.placeShot({5, 6}, 3);
    rig.run(0.6);
    EXPECT_EQ(rig.shown("princess_1/").size(), 4U);
}

TEST_F(RicherPrincess, CheersABigMatchAndThenBlinksAgain)
{
    rig.play(BIG_MATCH);
    rig.placeShot({5, 6}, 3);
    EXPECT_NEAR(rig.ticksUntilShown("princess_2/"), 23, 8);
    EXPECT_THAT(rig.framesShown("princess_"),
                ElementsAre("princess_1/0000", "princess_2/0000", "princess_2/0019"));

    EXPECT_EQ(rig.ticksUntilGone("princess_2/"), 48);
    EXPECT_EQ(rig.shown("princess_1/").size(), 4U);
    // The longest wait of a Blinker is 6.5 seconds, which leaves a second to spare.
    EXPECT_LT(rig.ticksUntilShown(CLOSED_EYES), 7.5 * TimeBase::TICK_RATE);
}

TEST_F(RicherPrincess, GigglesAtOrdinaryShotsButNotWithinFiveSeconds)
{
    // The cookies use the shots up, so the board hardly changes.
    rig.play("C # C # C # C # C # C");
    std::vector<double> giggles;
    for (int shot = 0; shot < 15; ++shot) {
        // Whole-number division gives three shots to each cookie, as many as it takes: shots 0 to
        // 2 go to column 0, 3 to 5 to column 2, and 12 to 14 to column 8.
        rig.placeShot({shot / 3 * 2, 1}, 1);
        rig.run(0.52);
        if (rig.shows("princess_3/"))
            giggles.push_back(timeBase().elapsed());
        rig.run(1.5);
    }
    // With fewer than two giggles the loop below would compare nothing and pass.
    ASSERT_GE(giggles.size(), 2U);
    for (size_t i = 1; i < giggles.size(); ++i)
        EXPECT_GT(giggles[i] - giggles[i - 1], 5);
}

TEST_F(RicherPrincess, HoldsHerTearsOrHerVictoryWhoseAtlasComesWithTheResultAndLetsThoseOfPlayGo)
{
    LevelData level = levelOf("1 1");
    level.meta.objective = {LevelObjective::ClearBubbles, {}, {10, 20, 30}, 1};
    const auto allocated = [](std::initializer_list<ResourceId> ids) {
        return std::ranges::count_if(ids, [](ResourceId id) { return textures().isAllocated(id); });
    };

    rig.play(level);
    EXPECT_EQ(allocated({res::PRINCESS_4, res::PRINCESS_5}), 0);
    // This is the only move and it leaves bubbles on the board, so the level is lost.
    rig.placeShot({0, 1}, 2);
    rig.run(20);
    EXPECT_THAT(rig.framesShown("princess_"),
                ElementsAre("princess_1/0000", "princess_4/0010", "princess_4/0020", "princess_4/0027"));
    EXPECT_EQ(allocated({res::PRINCESS_2, res::PRINCESS_3, res::PRINCESS_5}), 0);

    rig.play(level);
    rig.placeShot({0, 1}, 1);
    rig.runUntilMessage(Game::MSG_ON_LEVEL_PASS);
    for (const int seconds : {0, 20}) {
        rig.run(seconds);
        EXPECT_THAT(rig.framesShown("princess_"), ElementsAre("princess_1/0000", "princess_5/0007"));
    }
}

TEST(Puppy, IsLetDownByEachMissAndExcitedByTheLargestMatch)
{
    ViewRig rig;
    rig.play(BIG_MATCH);
    const auto frame = [&] { return rig.framesShown("puppy/").at(0); };

    rig.placeShot({0, 6}, 1);
    rig.run(0.55);
    EXPECT_EQ(frame(), "puppy/0001");
    rig.placeShot({10, 6}, 2);
    // A new miss starts the clip over at once, though the first one had already moved on.
    EXPECT_EQ(frame(), "puppy/0000");
    EXPECT_NEAR(rig.ticksUntilShown("puppy/0001"), 23, 8);

    rig.placeShot({5, 6}, 3);
    rig.ticksUntilShown("puppy/0016");
    EXPECT_NEAR(rig.ticksUntilShown("puppy/0050"), 82, 1);
}

TEST(Puppy, AmusesItselfWhileThePlayerThinks)
{
    ViewRig rig;
    rig.play(BIG_MATCH);
    rig.placeShot({0, 6}, 1);
    // Blinking, panting, barking, wagging and getting up.
    for (const char* frame : {"puppy/0004", "puppy/0010", "puppy/0018", "puppy/0028", "puppy/0035"})
        EXPECT_NO_THROW(rig.ticksUntilShown(frame)) << frame;
}

} // namespace
} // namespace plinkaroo
