/*
 * Checks the backdrop and the bouncers in front of it: that the window is covered at many shapes,
 * what is drawn over what, and how a bouncer passes through the ground line. Order is read from
 * the list of shown sprites, where a later sprite lies on top. Sinking and rising are checked
 * twice, once on the pixels of rendered frames and once on the bounds and opacity of the sprites.
 */
#include "game/objects/Bouncer.h"
#include "view/SpriteSheet.h"
#include "view/ViewRig.h"
#include "view/scenery/GroundView.h"

namespace plinkaroo {
namespace {

TEST(Scenery, CoversEveryShapeOfWindowWithoutStretchingTheLandscape)
{
    ViewRig rig;
    rig.setUp(levelOf("1 2"));
    for (const Point& window :
         {Point{540, 960}, {1920, 1080}, {768, 1024}, {900, 1000}, {1000, 1000}, {2400, 1080}, {700, 1087}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        rig.resize(window);
        const Box& gameArea = rig.world().viewport;

        // Whole pictures have no frame name, and the landscape lies behind the ground.
        std::vector<Sprite*> pictures = rig.shown("");
        std::erase_if(pictures, [](const Sprite* sprite) { return !sprite->frameName().empty(); });
        ASSERT_EQ(pictures.size(), 2U);
        const Sprite& landscape = *pictures[0];
        // Equal factors mean the landscape may be enlarged or cropped but keeps its proportions.
        EXPECT_EQ(landscape.scale.x, landscape.scale.y);

        std::vector<Sprite*> covers = rig.shown("ui_bar");
        covers.push_back(pictures[0]);
        // Samples the centre of the first and the last pixel of each row. A single cover has to
        // reach both, so two that only meet somewhere in the row do not count.
        for (double y = 0.5; y < window.y; ++y) {
            ASSERT_TRUE(std::ranges::any_of(
                covers,
                [&](const Sprite* cover) {
                    return cover->hitTest({0.5, y}) && cover->hitTest({window.x - 0.5, y});
                }))
                << "row " << y;
        }
        EXPECT_TRUE(pictures[1]->hitTest({0.5, gameArea.maxY}) &&
                    pictures[1]->hitTest({window.x - 0.5, gameArea.maxY}));

        const std::vector<Sprite*> borders = rig.shown("border");
        // Borders appear in pairs and only where the game area leaves a margin at the sides. Each
        // must touch the area without a gap.
        ASSERT_EQ(borders.size(), gameArea.minX > 0 ? 2U : 0U);
        if (!borders.empty()) {
            EXPECT_NEAR(boundsOf(*borders[0]).maxX, gameArea.minX, 1e-6);
            EXPECT_NEAR(boundsOf(*borders[1]).minX, gameArea.maxX, 1e-6);
        }
    }
}

TEST(Scenery, RaisedBouncerIsNotHiddenByThePrincessAndLightsUpWhenHit)
{
    ViewRig rig;
    rig.play("1 2");
    EXPECT_FALSE(rig.shows("lollipop"));

    for (Bouncer* bouncer : rig.world().bouncer)
        bouncer->on();
    rig.run(3);
    const std::vector<Sprite*> all = rig.shown("");
    // Gives the place of a frame in the drawing order. The iterators compared below all point into
    // the same list, which is why later calls of shown() are only used to look up sprites in it.
    const auto placeOf = [&](std::string_view frame) {
        return std::ranges::find_if(all, [&](const Sprite* sprite) { return sprite->frameName() == frame; });
    };
    // The ground is the second whole picture, after the landscape.
    std::vector<Sprite*> pictures;
    std::ranges::copy_if(all, std::back_inserter(pictures),
                         [](const Sprite* sprite) { return sprite->frameName().empty(); });
    const auto ground = std::ranges::find(all, pictures.at(1));
    const auto princess = std::ranges::find(all, rig.shown("princess_").back());
    const World& world = rig.world();
    // Makes sure that the second bouncer really stands before the princess, since the order of
    // drawing matters only where they overlap.
    ASSERT_TRUE((*princess)->hitTest(world.bouncer[1]->screenPos));
    EXPECT_GT(placeOf("lollipop_stick2"), princess);
    for (const char* stick : {"lollipop_stick1", "lollipop_stick3", "lollipop_stick4"})
        EXPECT_LT(placeOf(stick), ground) << stick;

    // Each stick ends a ball's radius short of its foot.
    for (const Bouncer* bouncer : world.bouncer) {
        const Sprite& stick = **placeOf(SpriteSheet::sequence_lollipop_stickxxx.at(bouncer->order));
        EXPECT_NEAR(boundsOf(stick).maxY, world.viewport.maxY - bouncer->radius * world.zoom, 2);
    }

    // The view takes the flag and clears it within a tick, so one hit lights the ball once. The
    // highlight is a fifth circle beside the four balls, and it goes 79 ticks later.
    Bouncer& bouncer = *world.bouncer[1];
    bouncer.hitFlag = true;
    rig.tick();
    EXPECT_FALSE(bouncer.hitFlag);
    EXPECT_EQ(rig.runUntil([&] { return rig.shown("lollipop_circle").size() == 4; }), 79);

    // The highlight fades in its own time, also once its bouncer has sunk.
    bouncer.hitFlag = true;
    rig.tick();
    bouncer.off();
    // Three circles are left once both the highlight and the ball of the sunken bouncer have gone.
    // The time is the same as before, so sinking does not cut the highlight short.
    EXPECT_EQ(rig.runUntil([&] { return rig.shown("lollipop_circle").size() == 3; }), 79);
}

/// How many pixels of a part of the window differ between two pictures.
int changesWithin(const Image& a, const Image& b, const Box& part)
{
    // Differences of up to two steps in a colour channel count as equal.
    constexpr int SAME = 2;
    int count = 0;
    for (int y = static_cast<int>(part.minY); y < static_cast<int>(part.maxY); ++y) {
        for (int x = static_cast<int>(part.minX); x < static_cast<int>(part.maxX); ++x) {
            // Looks at the three lowest bytes of a pixel and ignores the highest. The first one
            // that differs counts the pixel and ends the search, so no pixel counts twice.
            for (const int shift : {0, 8, 16}) {
                if (std::abs(static_cast<int>(a.at({x, y}) >> shift & 0xFF) -
                             static_cast<int>(b.at({x, y}) >> shift & 0xFF)) > SAME) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST(Scenery, TheBouncerBeforeThePrincessSinksIntoTheGroundAndRisesFromIt)
{
    ViewRig rig({.windowSize = {630, 960}, .rendering = true});
    rig.play("1 2");
    const World& world = rig.world();
    Bouncer& bouncer = *world.bouncer[1];
    // The picture before the bouncer rises. Any change from it inside the strips below is put down
    // to the bouncer.
    const Image without = rig.device.screenshot();

    // Its column, down from where the ground turns solid, and a strip above that.
    const double reach = 2 * bouncer.radius * world.zoom;
    const double surface = GroundView::surfaceOf(world);
    const Box ground{bouncer.screenPos.x - reach, surface, bouncer.screenPos.x + reach, world.viewport.maxY};
    // A strip of the same size directly on top of the first, sharing the ground line as its edge.
    const Box aboveGround = ground.moved({0, -ground.height()});

    int numCutFrames = 0;
    int numCutFramesShown = 0;
    // Runs the game to the given state and checks each frame on the way, the last one included. In
    // no frame may the bouncer show through the solid ground.
    const auto watch = [&](const std::function<bool()>& until) {
        do {
            rig.tick();
            const Image shot = rig.device.screenshot();
            ASSERT_EQ(changesWithin(shot, without, ground), 0) << "at " << bouncer.screenPos.y;
            const double ballRadius = bouncer.radius * world.zoom;
            const double ballTop = bouncer.screenPos.y - ballRadius;
            // Counts a frame as cut only if the ball reaches more than two pixels past the line on
            // both sides, so a soft edge does not decide it.
            if (ballTop < surface - 2 && bouncer.screenPos.y + ballRadius > surface + 2) {
                ++numCutFrames;
                numCutFramesShown += changesWithin(shot, without, aboveGround) > 0;
            }
            if (ballTop > surface) {
                ASSERT_EQ(changesWithin(shot, without, aboveGround), 0) << "its glow, with the ball under";
            }
        } while (!until());
    };
    bouncer.on();
    watch([&] { return bouncer.state == Bouncer::State::Idle; });
    // Looks at the one pixel at the centre of the ball, which would be unchanged if the princess
    // covered it.
    EXPECT_GT(changesWithin(rig.device.screenshot(), without, Box::ofSize(bouncer.screenPos, {1, 1})), 0)
        << "it stands in front of the princess";

    bouncer.off();
    watch([&] { return bouncer.state == Bouncer::State::Hidden; });
    // All of them as it rises: it drops through the ground line between two ticks.
    EXPECT_GE(numCutFrames, 3);
    // Each frame that cut the ball must also have changed something above the line, or the ground
    // would hide more than the sunken part.
    EXPECT_EQ(numCutFramesShown, numCutFrames) << "half sunk, it shows above the ground";
}

TEST(Scenery, ABouncersGlowGoesUnderTheGroundWithItsBallAndComesUpWithIt)
{
    for (const Point& window : {Point{630, 960}, Point{444, 960}, Point{960, 540}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        ViewRig rig({.windowSize = window});
        rig.play("1 2");
        const World& world = rig.world();
        const double surface = GroundView::surfaceOf(world);

        for (Bouncer* bouncer : world.bouncer) {
            SCOPED_TRACE("bouncer " + std::to_string(bouncer->order));
            int numSunkFrames = 0;
            int numHalfSunkFrames = 0;
            // Follows the bouncer by the bounds of its sprites alone, so this test needs no
            // rendering.
            const auto watch = [&](Bouncer::State until) {
                do {
                    rig.tick();
                    const std::vector<Sprite*> balls = rig.shown("lollipop_circle");
                    const std::vector<Sprite*> glows = rig.shown("lollipop_glow");
                    // In a do loop, continue goes on to the condition at the end, so the loop
                    // still stops when the state is reached with no ball on view.
                    if (balls.empty())
                        continue;
                    const Box ball = boundsOf(*balls.front());
                    // Without a glow the surface stands in for its top, which lets the check below
                    // pass.
                    const double glowTop = glows.empty() ? surface : boundsOf(*glows.front()).minY;
                    numSunkFrames += ball.minY >= surface;
                    ASSERT_TRUE(ball.minY < surface || glowTop >= surface)
                        << "the glow reaches " << surface - glowTop << " pixels above the ground";
                    if (ball.maxY <= surface) {
                        ASSERT_EQ(glows.size(), 1U);
                        ASSERT_EQ(glows.front()->alpha, 1) << "the whole ball stands above the ground";
                    } else if (ball.minY < surface) {
                        // The opacity of the glow follows the share of the ball above the line:
                        // with 15 of 60 pixels above, it has to be about 0.25.
                        const double shareAbove = (surface - ball.minY) / ball.height();
                        ++numHalfSunkFrames;
                        ASSERT_EQ(glows.size(), 1U) << shareAbove << " of the ball stands above the ground";
                        ASSERT_NEAR(glows.front()->alpha, shareAbove, 0.02)
                            << "it fades as the ground takes the ball";
                    }
                } while (bouncer->state != until);
            };
            bouncer->on();
            watch(Bouncer::State::Idle);
            bouncer->off();
            watch(Bouncer::State::Hidden);
            // A failed ASSERT inside the lambda leaves only the lambda, so the test has to stop
            // itself here.
            if (HasFatalFailure())
                return;
            // The checks above depend on where the ball is, so these counts make sure that the
            // ball was seen both under the line and across it.
            EXPECT_GE(numSunkFrames, 2);
            EXPECT_GE(numHalfSunkFrames, 2);
        }
    }
}

} // namespace
} // namespace plinkaroo
