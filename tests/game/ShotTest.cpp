/*
 * Checks the flight of a shot, both as the raycast predicts it and as the game plays it out. The
 * first tests give the raycast rays with known numbers; later ones fire from the cannon and follow
 * the bullet until it snaps or returns. Lengths are in bubble radii and y grows downward, so a
 * shot starts with a negative y velocity. The two views must agree, which one test checks over a
 * fan of angles.
 */
#include "GameTest.h"

#include "app/SoundManager.h"
#include "game/shot/GridRaycast.h"
#include "support/AllocationCounter.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

class Shot : public GameTest {
protected:
    // Sets both switches before casting, so that a test does not depend on how the game left them.
    // The result belongs to the raycast, and the next prediction overwrites what the returned
    // reference shows.
    const GridRaycastResult& predict(Ray ray, int maxReflections = 1)
    {
        world().raycast->bounceOffTopPlane = false;
        world().raycast->reportGrace = false;
        world().raycast->predictTargetCell(ray, maxReflections);
        return world().raycast->result;
    }

    /// The ceiling is out of sight, and nothing is in the way of a shot straight up.
    void playTallColumn() { play("1\n2\n1\n2\n1\n2\n1\n2\n1\n2\n1\n2\n1\n2"); }
};

TEST_F(Shot, SneaksPastABubbleThatItsCoreMisses)
{
    play(". . . . . 1");
    // The bubble's center is at (11, 1). A ray at x = 12.31 passes it at 1.31, just outside the
    // core distance of 1.3, and goes on to the top.
    EXPECT_EQ(predict({{12.31, 20}, {0, -1}}).planeIndex, PlaneCollision::PLANE_N);

    const GridRaycastResult& hit = predict({{12.2, 20}, {0, -1}});
    EXPECT_EQ(hit.firstCollidingBubble, &bubbleAt({5, 0}));
    // At x = 12.2 the bubbles touch at y = 2.6, where the centers are 2 apart, and the core is
    // reached at y = 1.5, where they are 1.3 apart.
    EXPECT_THAT(hit.poiSneak.value(), IsAt(12.2, 1.5));
    EXPECT_THAT(hit.flightPath, ElementsAre(IsAt(12.2, 20), IsAt(12.2, 2.6)));

    // This ray starts inside the touching distance, so the contact is reported at its starting
    // point.
    EXPECT_THAT(predict({{12.2, 2}, {0, -1}}).poiReal.value(), IsAt(12.2, 2));
}

TEST_F(Shot, PathIsReflectedAtASideWallAndEndsAtTheTopOrBottom)
{
    play("1");
    EXPECT_THAT(predict({{11, 15}, {1, -1}}).flightPath, ElementsAre(IsAt(11, 15), IsAt(21, 5), IsAt(17, 1)));
    // The shot reaches the right wall at y = 23 and the left one at y = 19. Only one reflection is
    // allowed, so the path ends there.
    EXPECT_EQ(predict({{11, 25}, {1, -0.2}}).planeIndex, PlaneCollision::PLANE_W);
    // This ray meets the side wall and the top together at (21, 1), and the top must win.
    EXPECT_EQ(predict({{11, 11}, {1, -1}}).planeIndex, PlaneCollision::PLANE_N);
    EXPECT_THAT(predict({{11, 25}, {0, 1}}).flightPath.back(), IsAt(11, 22 / 0.7 - 1));
    EXPECT_EQ(predict({{11, 25}, {0, 0}}).flightPath.size(), 1);
}

TEST_F(Shot, LandsWhereItWasPredictedAtEveryAngle)
{
    for (int angle = -169; angle < -10; angle += 3) {
        play(R"(
            2 3 . . 2 3 2 . . 3 2
             2 . . . 3 2 . . . 3
            . 3 . . . 2 . . . 3 .
        )");
        load(1);
        // Taken before firing, because the cannon moves on to another bubble while the test still
        // needs the one in flight.
        const Bo& shot = *cannon().currentBubble;
        fireAt(world().cannonRay.p + directionAt(angle) * 8.0);

        // Flat shots cross the board several times, so the default of one reflection would cut
        // their path short.
        const GridRaycastResult& way = predict(world().cannonRay, 20);
        const Point cell = world().findSnapCell(way.flightPath.back(), way.firstCollidingBubble);
        // The path holds its start and its end besides one point for each bounce.
        const int numBounces = static_cast<int>(way.flightPath.size()) - 2;
        runUntilMessage(Game::MSG_ON_BULLET_SNAP);
        EXPECT_EQ(shot.cell, cell) << angle;
        EXPECT_EQ(countSounds(res::BUBBLE_BOUNCE), numBounces) << angle;
    }
}

TEST_F(Shot, PushesAsideWhatItGrazes)
{
    play(R"(
        . . . . # # # . . . .
         . . . # . . . . . .
        . . . . # . . . . . .
         . . . . 2 . . . . .
    )");
    const Bo& grazed = bubbleAt({4, 3});
    const Bo& behind = bubbleAt({4, 2});
    // The grazed bubble's center is at x = 10, so this aims 1.7 beside it: closer than the
    // touching distance of 2, but clear of the 1.3 core.
    const Vec2 past{11.7, grazed.position.y};
    fireAt(past);

    runUntil([&] { return grazed.position.x < 9.9; });
    EXPECT_NE(cannon().bullet, nullptr);
    // The push is passed on: the bubble above is moved up from the center of its cell.
    EXPECT_LT(behind.position.y, World::getCellCenter(behind.cell).y);
    runUntilMessage(Game::MSG_ON_BULLET_SNAP);
    EXPECT_NE(world().grid[Point(5, 1)], nullptr) << board();
}

TEST_F(Shot, ComesBackFromTheTopOfTheViewAndIsGivenBack)
{
    playTallColumn();
    Bo* shot = cannon().currentBubble;
    fireAt(ahead());
    EXPECT_EQ(game().numMovesLeft, 99);

    runUntil([&] { return shot->velocity.y > 0; });
    EXPECT_NEAR(shot->position.y, world().viewTop(), TOLERANCE);
    runUntilMessage(Game::MSG_ON_BULLET_RETURN);
    EXPECT_EQ(game().numMovesLeft, 100);
    EXPECT_EQ(cannon().currentBubble, shot);
    EXPECT_EQ(shot->position, world().cannonRay.p);
    EXPECT_TRUE(game().shoot());
}

TEST_F(Shot, EndsEvenWhenTheBottomWallOvertakesIt)
{
    playTallColumn();
    const Bo& shot = *cannon().currentBubble;
    fireAt(ahead());
    runUntil([&] { return shot.velocity.y > 0 && shot.position.y > world().cannonRay.p.y; });

    // Moves the cannon up past the falling shot, and syncPlanes brings the walls along. The shot
    // is then already beyond the bottom and must end within one tick.
    world().cannonRay.p.y -= 8;
    world().planeCollision->syncPlanes();
    EXPECT_EQ(runUntilMessage(Game::MSG_ON_BULLET_RETURN), 1);
    EXPECT_TRUE(game().inputEnabled);
}

TEST_F(Shot, AimingSwappingAndFlyingAllocateNothing)
{
    play("1 2 3 4 5 6 7 1 2 3 4\n 5 6 7 1 2 3 4 5 6 7");
    // Each sound takes a voice of the device, and the rig notes each message.
    live<SoundManager>().effects = false;
    // Room in advance, so that noting a message during the count does not make the vector grow.
    messages.reserve(100);
    const Vec2 banked = pixelOf(world().cannonRay.p + Vec2(8, -4));
    tap(pixelOf(world().cannonRay.p));
    run(1);

    EXPECT_EQ(0, countAllocations([&] {
                  // The remainder gives a color other than the next one, such as 4 for 3 and 1 for
                  // 7, so the swap exchanges two different colors.
                  load(game().nextBulletType % 7 + 1);
                  EXPECT_TRUE(game().swapColors());
                  run(0.5);
                  moveTo(banked);
                  predict(world().cannonRay);
                  tap(banked);
                  // Stops before the bullet reaches the two rows, so that landing and solving stay
                  // out of the count.
                  while (cannon().bullet->position.y > 6)
                      tick();
              }));
}

} // namespace
} // namespace plinkaroo
