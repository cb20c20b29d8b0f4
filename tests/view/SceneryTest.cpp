#include "game/objects/Bouncer.h"
#include "view/ViewRig.h"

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
        EXPECT_EQ(landscape.scale.x, landscape.scale.y);

        std::vector<Sprite*> covers = rig.shown("ui_bar");
        covers.push_back(pictures[0]);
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

    Bouncer& bouncer = *rig.world().bouncer[1];
    bouncer.on();
    rig.run(3);
    const std::vector<Sprite*> all = rig.shown("");
    const Sprite* ball = rig.shown("lollipop_circle").at(0);
    const Sprite* princess = rig.shown("princess_").back();
    ASSERT_TRUE(princess->hitTest(ball->centerInWindow()));
    EXPECT_GT(std::ranges::find(all, ball), std::ranges::find(all, princess));
    EXPECT_NEAR(boundsOf(*rig.shown("lollipop_stick2").at(0)).maxY, rig.world().viewport.maxY, 3);

    bouncer.hitFlag = true;
    rig.tick();
    EXPECT_FALSE(bouncer.hitFlag);
    EXPECT_EQ(rig.runUntil([&] { return rig.shown("lollipop_circle").size() == 1; }), 79);
}

} // namespace
} // namespace plinkaroo
