/*
 * Checks what the player sees around the cannon: the aiming line, the moves counter and the glows
 * of the bubbles. Each test sets up a ViewRig with a small board, moves the pointer or changes the
 * game, lets ticks pass, and then reads the sprites that are shown. The last test repeats aiming
 * and shooting while it counts allocations.
 */
#include "engine/text/Text.h"
#include "support/AllocationCounter.h"
#include "view/ViewRig.h"
#include "view/cannon/ShootingLineView.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

// The first test aims straight up at cell {4, 1}, which is the "a" in the second row.
constexpr std::string_view BOARD = R"(
    1 2 3 4 1 2 3 4 1 2 3
     3 4 1 2 a X 1 2 3 4
)";

const ShootingLineView& lineOf(const ViewRig& rig)
{
    return *rig.world().findChild<ShootingLineView>();
}

// A hidden group counts as no dots, whatever its children say of themselves.
std::vector<Sprite*> dotsOf(const ViewRig& rig)
{
    const Group& group = lineOf(rig).group();
    return group.visible ? ViewRig::shownIn(group, "") : std::vector<Sprite*>();
}

// Here 0 is straight up and positive angles lean right, whereas directionAt() has up at -90. So 60
// becomes -30, up and to the right.
Vec2 pixelAtAngle(const ViewRig& rig, double degreesFromUp)
{
    return rig.pixelOf(rig.world().cannonRay.p + directionAt(degreesFromUp - 90) * 8.0);
}

TEST(AimingLine, MarchesToTheFirstBubbleOrALittlePastTheWall)
{
    ViewRig rig;
    rig.play(BOARD);
    const Vec2 cannon = rig.world().cannonRay.p;

    rig.moveTo(pixelAtAngle(rig, 0));
    const double contactY = World::getCellCenter({4, 1}).y + C::BUBBLE_OFFSET_Y;
    for (int i = 0; i < 40; ++i) {
        const double firstBefore = glm::distance(lineOf(rig).dots().front(), cannon);
        rig.tick();
        const auto dots = lineOf(rig).dots();
        // The dots move 3 units in 60 ticks, 0.05 in each, and stand 2 apart. When a new dot
        // becomes the first, the distance jumps back by 2, and the remainder takes that out: from
        // 1.98 to 0.03 is -1.95, which gives 0.05.
        ASSERT_NEAR(std::remainder(glm::distance(dots.front(), cannon) - firstBefore, 2), 3.0 / 60, 1e-6)
            << "tick " << i;
        ASSERT_NEAR(glm::distance(dots[0], dots[1]), 2, 1e-6) << "tick " << i;
        ASSERT_NEAR(dots.back().y, contactY + 1, 1.2) << "tick " << i;
    }

    rig.moveTo(pixelAtAngle(rig, 60));
    const Ray& aim = rig.world().cannonRay;
    // The point where the ray is one unit short of the right edge. It holds only for an aim to the
    // right, as d.x must be positive.
    const Vec2 bounce = aim.at((C::FIELD_WIDTH - 1 - aim.p.x) / aim.d.x);
    for (int i = 0; i < 40; ++i, rig.tick()) {
        const Vec2 last = lineOf(rig).dots().back();
        // Y grows downwards, so the last dot must be above the bounce and already on its way back
        // to the left, but no more than 3 units from it.
        ASSERT_LT(last.y, bounce.y) << "tick " << i;
        ASSERT_LT(last.x, bounce.x) << "tick " << i;
        ASSERT_LE(glm::distance(last, bounce), 3) << "tick " << i;
        // The computed dots and the drawn sprites are separate, so the last of each is compared in
        // window pixels.
        ASSERT_LT(glm::distance(dotsOf(rig).back()->centerInWindow(), rig.pixelOf(last)), 0.01)
            << "tick " << i;
    }
}

TEST(AimingLine, OnADesktopShowsWheneverThereIsAShotToAim)
{
    ViewRig rig;
    LevelData level = levelOf(BOARD);
    // Two moves, one for each tap below: the first shows the line in flight, the second leaves no
    // shot to aim.
    level.meta.objective.numMoves = 2;
    rig.setUp(level);
    rig.moveTo(pixelAtAngle(rig, 20));
    rig.run(3);
    EXPECT_TRUE(dotsOf(rig).empty()) << "before the start";

    rig.beginPlay();
    rig.tick();
    EXPECT_FALSE(dotsOf(rig).empty());
    rig.moveTo(rig.world().focalPoint);
    EXPECT_TRUE(dotsOf(rig).empty()) << "on the cannon";

    rig.game().pause();
    rig.moveTo(pixelAtAngle(rig, 20));
    EXPECT_TRUE(dotsOf(rig).empty()) << "paused";
    rig.game().resume();

    rig.load(7);
    rig.tap(pixelAtAngle(rig, 20));
    EXPECT_EQ(lineOf(rig).group().alpha, 0.5) << "in flight";
    rig.runUntilReady();
    rig.load(6);
    rig.tick();
    EXPECT_EQ(lineOf(rig).group().alpha, 1);
    EXPECT_THAT(dotsOf(rig), testing::Each(testing::Property(&Sprite::frameName, "bubble_color6")));

    rig.tap(pixelAtAngle(rig, -20));
    EXPECT_TRUE(dotsOf(rig).empty()) << "out of moves";
}

TEST(AimingLine, OnAPhoneShowsOnlyUnderTheFingerAfterTheFirstShot)
{
    ViewRig rig({.device = {.isMobile = true, .dpi = 160}});
    rig.play(BOARD);
    EXPECT_FALSE(dotsOf(rig).empty());

    rig.tap(pixelAtAngle(rig, 20));
    rig.settle();
    EXPECT_TRUE(dotsOf(rig).empty());

    rig.press(pixelAtAngle(rig, -20));
    EXPECT_LT(dotsOf(rig).at(2)->position.x, rig.world().focalPoint.x) << "the new aim, at once";
    rig.release(pixelAtAngle(rig, -20));
    EXPECT_TRUE(dotsOf(rig).empty());
}

TEST(MovesCounter, TakesAlarmAtFiveAndFadesAtNone)
{
    ViewRig rig;
    rig.play(BOARD);
    // The counter has no name to look for, so it is found as the first Text in the background
    // layer.
    const std::vector<Node*> backdrop = rig.game().getLayerAt(Game::LAYER_BACKGROUND).children();
    const auto& count = dynamic_cast<Text&>(
        **std::ranges::find_if(backdrop, [](Node* node) { return dynamic_cast<Text*>(node); }));
    const Sprite& cloud = *rig.shown("cloud_moves").at(0);
    // Sets the count directly, without shots, and gives the views 20 ticks to follow. Each call
    // also checks that the number is still centred on its cloud.
    const auto showMoves = [&](int numMoves) {
        rig.game().numMovesLeft = numMoves;
        rig.tick(20);
        EXPECT_EQ(count.text(), std::to_string(numMoves));
        EXPECT_LT(glm::distance(count.centerInWindow(), cloud.centerInWindow()), 1);
    };

    showMoves(100);
    const int sizeOfHundreds = count.fontSize();
    // Two digits leave more room than three, so the number is fitted in a larger size.
    showMoves(99);
    EXPECT_GT(count.fontSize(), sizeOfHundreds);

    rig.resize({1920, 1080});
    // Six is the last calm number and five the first alarming one, so the pair pins the limit from
    // both sides.
    showMoves(6);
    EXPECT_EQ(cloud.frameName(), "cloud_moves");
    EXPECT_EQ(count.scale.x, 1);
    showMoves(5);
    EXPECT_EQ(cloud.frameName(), "cloud_moves_low");
    EXPECT_GT(count.scale.x, 1.1);

    // Not through showMoves(), as the number is meant to vanish here and not to be read.
    rig.game().numMovesLeft = 0;
    rig.run(2);
    EXPECT_FALSE(count.visible);
    EXPECT_LT(cloud.alpha, 0.01);
}

TEST(CannonView, GlowsGoOutForASwapAndComeBackInTheNewColours)
{
    ViewRig rig;
    rig.play(BOARD);
    // A known colour in the cannon makes the order visible: its own glow comes first, then that of
    // the next bubble, and after the swap the other way round.
    rig.load(7);
    const std::string other = "bubble_glow_color" + std::to_string(rig.game().nextBulletType);
    rig.tick();
    EXPECT_THAT(rig.framesShown("bubble_glow"), ElementsAre("bubble_glow_color7", other));

    ASSERT_TRUE(rig.game().swapColors());
    rig.tick();
    EXPECT_FALSE(rig.shows("bubble_glow"));
    rig.run(0.5);
    EXPECT_THAT(rig.framesShown("bubble_glow"), ElementsAre(other, "bubble_glow_color7"));
}

TEST(CannonView, GlowsFadeInAFifthOfWhatIsMissingInEachDrawAndThenAreFullyLit)
{
    ViewRig rig;
    rig.play(BOARD);
    ASSERT_TRUE(rig.game().swapColors());
    rig.runUntil([&] { return !rig.game().isCannonAnimRunning; });
    const Sprite& glow = *rig.shown("bubble_glow").at(0);
    EXPECT_NEAR(glow.alpha, 0.2, 1e-9);
    // 0.8 to the 21st power is the first below 0.01.
    EXPECT_EQ(rig.runUntil([&] { return glow.alpha == 1; }), 20);
}

TEST(AimingLine, HasTenDotsReadyBeforeItsFirstDraw)
{
    ViewRig rig;
    rig.setUp(levelOf(BOARD));
    // Counts all children, shown or not, and no tick has run since the setup.
    EXPECT_EQ(lineOf(rig).group().children().size(), 10U);
}

TEST(CannonView, AShotThatComesBackGetsItsGlowBack)
{
    ViewRig rig;
    rig.play(BOARD);
    ASSERT_TRUE(rig.game().shoot());
    rig.tick();
    // The glow that is left belongs to the bubble that waits its turn.
    EXPECT_EQ(rig.shown("bubble_glow").size(), 1u);

    rig.game().unshoot();
    rig.tick();
    EXPECT_EQ(rig.shown("bubble_glow").size(), 2u);
}

TEST(CannonView, AimingAndFlightAllocateNothing)
{
    ViewRig rig;
    runtime().spritePool.reserve(1024, 256);
    LevelData level = levelOf(BOARD);
    // The first shot below leaves 10 and the second 9, so the change to one digit falls within the
    // counted ticks.
    level.meta.objective.numMoves = 11;
    rig.play(level);
    rig.game().allocateTextures();
    // For the rig's and the device's own lists.
    rig.messages.reserve(100);
    // One whole shot before counting begins, so that whatever is made on first use is there
    // already.
    rig.shootAt({1, 3}, 7);
    rig.settle();

    // Long enough for a shine and for both characters to stir.
    EXPECT_EQ(countAllocations([&] {
                  // 151 angles with 3 ticks each make 453 ticks, about seven and a half seconds at
                  // 60 a second.
                  for (int degrees = -75; degrees <= 75; ++degrees) {
                      rig.moveTo(pixelAtAngle(rig, degrees));
                      rig.tick(3);
                  }
              }),
              0);

    // The count goes from two digits to one, and is fitted anew.
    ASSERT_TRUE(rig.game().shoot());
    EXPECT_EQ(countAllocations([&] { rig.tick(40); }), 0);
    EXPECT_NE(rig.cannon().bullet, nullptr);
}

} // namespace
} // namespace plinkaroo
