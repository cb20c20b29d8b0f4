/*
 * Checks the parts that moving objects are built from: the life of components, the separation of
 * bodies, the bounce, and the motion of a tick. The fixture starts a small board, and the tests
 * put objects of their own into its world, so the expected numbers come from the few values set
 * here.
 */
#include "GameTest.h"

#include "game/objects/Motion.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

class Objects : public GameTest {
protected:
    Objects() { play("1 2"); }

    Go& addBall(Vec2 position)
    {
        Go& ball = world().add<Go>();
        ball.position = position;
        ball.radius = 1;
        return ball;
    }
};

/// Notes its name when it is set up, ticks, or hears of the game.
class Witness final : public GoComponent {
public:
    Witness(int updatePhase, std::vector<std::string>& log) : GoComponent(updatePhase), mLog(log) {}

private:
    void note(const std::string& event) { mLog.push_back(event + " " + std::to_string(phase)); }

    void init() override
    {
        // Subscribing lets the log show a message that arrives after the object has left the
        // world; the test expects none.
        game->subscribe(*this);
        note("init");
    }
    void onTick(double /*dt*/) override { note("tick"); }
    void onMessage(Message& /*message*/) override { note("hears"); }

    std::vector<std::string>& mLog;
};

TEST_F(Objects, ComponentsStartWithEachAttachmentAndTickByPhase)
{
    std::vector<std::string> log;
    auto loose = makeEntity<Go>();
    // The later phase is added first, so the order 1, 5 in the log must come from sorting by phase
    // and not from the order of adding.
    const Witness& late = loose->add<Witness>(Phase::RENDER, log);
    loose->add<Witness>(Phase::FORCE, log);
    EXPECT_THAT(log, ElementsAre());

    Go& object = world().adopt(std::move(loose));
    EXPECT_EQ(late.world, &world());
    tick();
    // Removing hands the object back with its components detached. Adopting it again runs init a
    // second time, hence two pairs of init in the log.
    loose = world().remove(object);
    game().notify(Game::MSG_ON_BIG_MATCH);
    EXPECT_EQ(late.game, nullptr);
    world().adopt(std::move(loose));

    EXPECT_THAT(log, ElementsAre("init 1", "init 5", "tick 1", "tick 5", "init 1", "init 5"));
}

TEST_F(Objects, OverlappingBodiesPartByTheirInverseMasses)
{
    // Two radii of 1 ask for a distance of 2, but the centers are 1 apart. Both give way equally,
    // by 0.505, which leaves them 2.01 apart.
    Go& a = addBall({0, 0});
    Go& b = addBall({1, 0});
    EXPECT_TRUE(a.separate(b));
    EXPECT_THAT(a.position, IsAt(-0.505, 0));
    EXPECT_THAT(b.position, IsAt(1.505, 0));

    // With equal centers there is no direction to part in, yet the bodies must still separate. The
    // inverse mass of 0 keeps a in place.
    b.position = a.position = {};
    EXPECT_TRUE(a.separate(b, 0, 1));
    EXPECT_THAT(a.position, IsAt(0, 0));
    EXPECT_NEAR(glm::length(b.position), 2.01, TOLERANCE);

    // Bodies that just touch, at a distance of exactly 2, do not count as overlapping.
    b.position = {2, 0};
    EXPECT_FALSE(a.separate(b));
}

TEST_F(Objects, BounceKeepsTheSmallerElasticityAndHasALeastImpulse)
{
    Go& ball = addBall({});
    ball.elasticity = 0.7;
    ball.velocity = {3, 10};
    ball.collisionResponse({0, -1});
    EXPECT_THAT(ball.velocity, IsAt(3, -7));

    ball.velocity = {3, 1};
    // An elasticity of 0.7 would change the speed by 1.7 times 1. The least impulse of 5 is
    // larger, so 1 becomes -4.
    ball.collisionResponse({0, -1}, 1, 5);
    EXPECT_THAT(ball.velocity, IsAt(3, -4));
}

TEST_F(Objects, GravityActsPerTickAndARestingTickOnlyDamps)
{
    Go& ball = addBall({});
    ball.add<GoMovementComponent>();
    ball.add<GoGravityComponent>();
    // A tick is 1/60 s: 36000 / 3600 gives 10, damping by 0.4 leaves 6, and 6 / 60 moves the ball
    // by 0.1.
    ball.gravity = 36000;
    ball.damping = 0.4;
    tick();
    EXPECT_THAT(ball.velocity, IsAt(0, 6));
    EXPECT_THAT(ball.position, IsAt(0, 0.1));

    // Zero makes the next tick a resting one: 6 is damped to 3.6 without gravity or movement. The
    // tick then sets dtAlpha back to 1.
    ball.dtAlpha = 0;
    tick();
    EXPECT_THAT(ball.velocity, IsAt(0, 3.6));
    EXPECT_THAT(ball.position, IsAt(0, 0.1));
    EXPECT_EQ(ball.dtAlpha, 1);
}

} // namespace
} // namespace plinkaroo
