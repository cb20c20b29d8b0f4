/*
 * Checks bubbles that fall freely: how they bounce off walls, floor and bouncers, when they score,
 * and how the rising points are shown. The fixture starts a small level, and letFall then adds
 * bubbles with a chosen place and speed. Tests that need a bouncer raise it first and wait until
 * it is idle. Most then let the field settle and compare the score, where a plain bubble counts 1
 * and a bouncer hit 150.
 */
#include "GameTest.h"

#include "game/objects/Bouncer.h"

namespace plinkaroo {
namespace {

class Falling : public GameTest {
protected:
    Falling() { play("1 2"); }

    /// A bubble worth one point that falls from a place in the viewport frame.
    Bo& letFall(Vec2 position, Vec2 velocity)
    {
        Bo& bubble = world().bubbleContainer->add<Bo>(1);
        bubble.launch(game().config.drop);
        world().insertRainBubble(bubble);
        bubble.points = 1;
        // Set last, so that these values stand whatever the launch and the insertion have put
        // there.
        bubble.position = position;
        bubble.velocity = velocity;
        return bubble;
    }

    Bouncer& raiseFirstBouncer()
    {
        // The counter is both the index of the next bouncer and the number in play, so it has to
        // grow together with the call to on.
        Bouncer& bouncer = *world().bouncer[game().numActiveBouncer++];
        bouncer.on();
        runUntil([&] { return bouncer.state == Bouncer::State::Idle; });
        return bouncer;
    }

    std::vector<const RisingPoints*> risingPoints() const
    {
        std::vector<const RisingPoints*> found;
        world().forEachChild<RisingPoints>([&](const RisingPoints& points) { found.push_back(&points); });
        return found;
    }
};

// The seed is fixed, so a failure can be repeated. Bubbles start at least 0.85 from the sides of a
// field 22 wide. With 11 as the middle, a distance below 10.5 keeps each centre between 0.5 and
// 21.5.
TEST_F(Falling, EveryBubbleScoresOnceAndStaysBetweenTheWalls)
{
    constexpr int NUM_BUBBLES = 1000;
    Random dice(1);
    for (int i = 0; i < NUM_BUBBLES; ++i)
        letFall({dice.real(0.85, 21.15), dice.real(-3, 20)}, {dice.real(-20, 20), dice.real(-10, 0)});

    double farthest = 0;
    runUntil([&] {
        for (const Bo* bubble : world().bubbleList)
            farthest = std::max(farthest, std::abs(bubble->position.x - 11));
        return world().countBubblesToSolve() == 0;
    });
    EXPECT_EQ(game().score, NUM_BUBBLES);
    EXPECT_LT(farthest, 10.5);
}

// Without a wall the bubble would move 3 to the right in 0.3 seconds and end at 23, beyond the
// field. Its reversed x velocity shows that the wall also holds above the view.
TEST_F(Falling, BubbleMayLeaveAtTheTopButNotThroughAWallThere)
{
    const Bo& bubble = letFall({20, 1}, {10, -20});
    run(0.3);
    EXPECT_LT(bubble.position.y, -2);
    EXPECT_LT(bubble.velocity.x, 0);
}

TEST_F(Falling, BubbleScoresWhenAResizeLiftsTheFloorAboveIt)
{
    device.resize({460, 738});
    tick();
    // The floor is touched 1.25 above the lower edge, so this bubble starts just 0.05 short of it.
    // The resize then puts the floor above the bubble, which must score all the same.
    letFall({11, world().viewHeight() - 1.3}, {0, 1});
    device.resize({684, 1000});
    settle();
    EXPECT_EQ(game().score, 1);
}

TEST_F(Falling, BubbleBouncesOffTheFloorOnceAndThenFallsThrough)
{
    const Bo& bubble = letFall({11, 25}, {0, 10});
    runUntilMessage(Game::MSG_ON_GIVE_POINTS);
    // The centre rests 0.85 above a floor that lies 0.4 above the lower edge of the view.
    EXPECT_NEAR(bubble.position.y, world().viewHeight() - 0.4 - 0.85, 0.011);
    EXPECT_LT(bubble.velocity.y, -10);
    EXPECT_EQ(risingPoints().at(0)->kind, PointsKind::Drop);
    settle();
    EXPECT_EQ(countSounds(res::HIT_GROUND), 1);
}

// The hit pays 150 and the floor another 150. The bubble's own single point does not appear in the
// sum, so the bouncer's value has replaced it.
TEST_F(Falling, BouncerPaysAtTheHitAndAgainAtTheFloor)
{
    Bouncer& bouncer = raiseFirstBouncer();
    EXPECT_THAT(bouncer.position, IsAt(19.25, 0.75 * 22 / 0.7));
    letFall(bouncer.position + Vec2(-1.2, -5), {});

    runUntilMessage(Game::MSG_ON_GIVE_POINTS);
    EXPECT_EQ(game().score, 150);
    EXPECT_TRUE(bouncer.hitFlag);
    // The hit pushes the bouncer below its resting place, and it has to return to idle by itself.
    EXPECT_GT(bouncer.position.y, bouncer.target.y + 0.1);
    EXPECT_EQ(risingPoints().at(0)->kind, PointsKind::Bouncer);
    EXPECT_EQ(countSounds(res::BOUNCER_COLLIDE1), 1);

    settle();
    EXPECT_EQ(game().score, 300);
    EXPECT_EQ(bouncer.state, Bouncer::State::Idle);
}

TEST_F(Falling, NoBubbleSticksToABouncer)
{
    Bouncer& bouncer = raiseFirstBouncer();
    double lastHit = 0;
    onMessage = [&](const Message& /*message*/) {
        // Messages must lie more than one tick apart, and half a tick of margin absorbs rounding.
        // A bubble stuck to the bouncer would hit it in tick after tick.
        EXPECT_GT(timeBase().elapsed() - std::exchange(lastHit, timeBase().elapsed()), 1.5 * TimeBase::DT);
    };

    // Drops 280 bubbles one by one, from 1.795 left of the bouncer's middle to 0.995 right of it.
    // Each must pay at least at one hit and at the floor, and further hits are allowed.
    for (int i = -180; i < 100; ++i) {
        letFall(bouncer.target + Vec2(0.01 * i + 0.005, -3), {});
        settle();
    }
    EXPECT_GE(game().score, 280 * 2 * bouncer.points);
}

TEST_F(Falling, HitsInQuickSuccessionAllPayButShowOnce)
{
    Bouncer& bouncer = raiseFirstBouncer();
    Bo& bubble = letFall({11, 5}, {});
    for (int i = 0; i < 3; ++i) {
        bouncer.hit(1, bubble);
        tick(5);
    }
    EXPECT_EQ(game().score, 450);
    EXPECT_EQ(risingPoints().size(), 1);
}

// The name marks objects of the first round. After they have vanished, 51 of those sixty turn up
// again in the second round, so finished ones are reused and the surplus is dropped.
TEST_F(Falling, RisingPointsStartAboveTheirBubbleAndAtMost51AreKept)
{
    const auto showSixty = [&] {
        for (int i = 0; i < 60; ++i)
            world().createRisingPoints(bubbleAt({1, 0}));
    };
    showSixty();
    world().forEachChild<RisingPoints>([](RisingPoints& points) { points.name = "used"; });
    run(1);
    EXPECT_TRUE(risingPoints().empty());

    world().cannonRay.p.y += 1;
    showSixty();
    EXPECT_EQ(std::ranges::count(risingPoints(), "used", &Entity::name), 51);
    // The bubble's centre is at 3, 1 in the world. The cannon has moved down by 1, which takes 1
    // off in the viewport, and the points start 1.2 above that.
    EXPECT_THAT(risingPoints().at(0)->position, IsAt(3, 1 - 1 - 1.2));

    world().cannonRay.p.y += 1.1;
    showSixty();
    EXPECT_EQ(risingPoints().size(), 60);
}

} // namespace
} // namespace plinkaroo
