#include "game/objects/Bouncer.h"
#include "view/SpriteSheet.h"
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

    for (Bouncer* bouncer : rig.world().bouncer)
        bouncer->on();
    rig.run(3);
    const std::vector<Sprite*> all = rig.shown("");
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
    ASSERT_TRUE((*princess)->hitTest(world.bouncer[1]->screenPos));
    EXPECT_GT(placeOf("lollipop_stick2"), princess);
    for (const char* stick : {"lollipop_stick1", "lollipop_stick3", "lollipop_stick4"})
        EXPECT_LT(placeOf(stick), ground) << stick;

    // Each stick ends a ball's radius short of its foot.
    for (const Bouncer* bouncer : world.bouncer) {
        const Sprite& stick = **placeOf(SpriteSheet::sequence_lollipop_stickxxx.at(bouncer->order));
        EXPECT_NEAR(boundsOf(stick).maxY, world.viewport.maxY - bouncer->radius * world.zoom, 2);
    }

    Bouncer& bouncer = *world.bouncer[1];
    bouncer.hitFlag = true;
    rig.tick();
    EXPECT_FALSE(bouncer.hitFlag);
    EXPECT_EQ(rig.runUntil([&] { return rig.shown("lollipop_circle").size() == 4; }), 79);

    // The highlight fades in its own time, also once its bouncer has sunk.
    bouncer.hitFlag = true;
    rig.tick();
    bouncer.off();
    EXPECT_EQ(rig.runUntil([&] { return rig.shown("lollipop_circle").size() == 3; }), 79);
}

} // namespace
} // namespace plinkaroo
