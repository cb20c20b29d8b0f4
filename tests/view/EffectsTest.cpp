/*
 * Watches single bubbles through their effects: popping, blasting, flying to the HUD, crumbling
 * and losing a cloud. Most tests put the bubble in column 5 of the top row, take its pointer from
 * the grid, place a shot in the cell below and then compare opacity, frames and drawing order tick
 * by tick. The last test restarts a busy level at many moments and counts the sprites in use, so
 * that an effect cut short cannot keep any.
 */
#include "generated/Resources.h"
#include "view/ViewRig.h"
#include "view/hud/Hud.h"

#include <set>

namespace plinkaroo {
namespace {

using testing::ElementsAre;

/// Anything fainter leaves every pixel as it was.
constexpr double FAINTEST_SEEN = 0.5 / 255;

// Compares addresses only and never reads through the pointer, so it may also be asked about a
// bubble that has already gone.
bool isInWorld(const ViewRig& rig, const Bo* bubble)
{
    return std::ranges::count(rig.world().bubbleList, bubble) > 0;
}

TEST(Effects, EachTakesItsTimeAndThenRemovesItsBubbleOnce)
{
    const struct {
        const char* board;
        const char* clip;
        // Ticks from the first one that dims the bubble until the world no longer lists it.
        int numTicks;
        /// How long the player still sees the bubble, from the first tick of its effect.
        int ticksInSight;
    } cases[] = {
        {"2 2 2 2 2 1 1 2", "bubble_pop/", 66, 10},
        {"2 2 2 2 2 2 - 2", "bubble_pop_blast/", 34, 10},
        // The waves cross 270 pixels in 18 ticks, and fade for 44. The first tick counts towards both.
        {"2 2 2 2 2 - 2 2", "lineblast_shockwave/", 60, 5},
        {"2 2 2 2 2 A 2 2", "cookie_debris/", 50, 10},
    };
    ViewRig rig;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.clip);
        rig.play(example.board);
        // Taken before the shot, while the bubble still has its place in the grid.
        const Bo* bubble = rig.world().grid[{5, 0}];
        const Vec2 place = bubble->screenPos;
        rig.placeShot({5, 1}, 1);
        rig.runUntil([&] { return bubble->alpha < 1; });
        ASSERT_TRUE(rig.shows(example.clip));
        // The zoom is the number of pixels to one unit of the world, so the clip must be centred
        // within one unit of where the bubble hung.
        EXPECT_TRUE(std::ranges::any_of(rig.shown(example.clip), [&](const Sprite* sprite) {
            return glm::distance(sprite->centerInWindow(), place) < rig.world().zoom;
        }));

        // Once out of sight, it stays so until it goes.
        int ticksInSight = 0;
        bool isOutOfSight = false;
        const auto look = [&] {
            const bool inSight = bubble->alpha > FAINTEST_SEEN;
            EXPECT_FALSE(inSight && isOutOfSight) << "it comes back into sight";
            isOutOfSight = !inSight;
            ticksInSight += inSight;
        };
        // The tick that first dimmed the bubble has already run and counts too, so it is looked at
        // before the next one.
        look();
        EXPECT_NEAR(rig.runUntil([&] {
            // This check comes first, so that look() reads the opacity only while the world still
            // lists the bubble.
            if (!isInWorld(rig, bubble))
                return true;
            look();
            return false;
        }),
                    example.numTicks, 1);
        EXPECT_TRUE(isOutOfSight) << "it goes while in sight";
        EXPECT_EQ(ticksInSight, example.ticksInSight);
        rig.run(5);
        EXPECT_EQ(rig.world().countBubblesToSolve(), 0);
        EXPECT_FALSE(rig.shows(example.clip));
    }
}

TEST(Effects, CollectedBubbleFliesOverTheHudToItsIcon)
{
    ViewRig rig;
    rig.play("2 2 2 2 2 X 2 2");
    const Group& hudLayer = rig.game().getLayerAt(Game::LAYER_HUD);
    const Bo* bubble = rig.world().grid[{5, 0}];
    rig.placeShot({5, 1}, 1);
    // The flight begins with the tick that first draws the bubble in the HUD layer, which makes
    // that tick number 1 of 120.
    rig.runUntil([&] { return !ViewRig::shownIn(hudLayer, "bubble_collectible").empty(); });

    // Its own opacity, until the last quarter of the flight.
    const_cast<Bo*>(bubble)->alpha = 0.5;
    // This reaches tick 90, the end of the third quarter, with the opacity set above still
    // untouched.
    rig.tick(89);
    EXPECT_EQ(bubble->alpha, 0.5);
    rig.tick();
    // At tick 91 the fade gives 4 - 364 / 120, about 0.967. It replaces the bubble's own 0.5
    // rather than scaling it, so the bubble grows brighter for a moment.
    EXPECT_NEAR(bubble->alpha, 4 - 4 * 91.0 / 120, 0.02);

    // Tick 119 is the last on which the bubble exists. It must be within a pixel of the icon by
    // then and drawn last in its layer, and tick 120 removes it.
    rig.tick(28);
    ASSERT_TRUE(isInWorld(rig, bubble));
    EXPECT_EQ(ViewRig::shownIn(hudLayer, "").back()->frameName(), "bubble_collectible1");
    EXPECT_LT(glm::distance(bubble->screenPos, live<Hud>().getTargetIcon().centerInWindow()), 1);
    rig.tick();
    EXPECT_FALSE(isInWorld(rig, bubble));
}

TEST(Effects, CookieWearsDownWithASoundForEachHitAndGoesOnlyAtTheLast)
{
    ViewRig rig({}, true);
    rig.play("2 2 2 2 2 C 2 2");
    const Group& field = rig.game().getLayerAt(Game::LAYER_GAME_AREA);
    const Sprite* firstDebris = nullptr;
    // The sounds count down 3, 2, 1, while the picture has only two stages: the last hit keeps the
    // 1hp picture on view as the cookie breaks.
    for (const auto& [sound, picture] : {std::pair{res::HIT_BREAKABLE3, "bubble_breakable_2hp"},
                                         std::pair{res::HIT_BREAKABLE2, "bubble_breakable_1hp"},
                                         std::pair{res::HIT_BREAKABLE1, "bubble_breakable_1hp"}}) {
        // Made after the first hit, it is drawn over the debris of the later ones.
        const Bo* next = rig.cannon().nextBubble;
        rig.placeShot({5, 1}, 1);
        rig.tick();
        EXPECT_EQ(rig.countSounds(sound), 1);
        EXPECT_THAT(rig.framesShown("bubble_breakable"), ElementsAre(picture));
        const std::vector<Sprite*> debris = rig.shown("cookie_debris/");
        ASSERT_EQ(debris.size(), 1U);
        if (firstDebris) {
            // Children are drawn in the order of this list, so whatever stands earlier lies
            // underneath. The sprite of the next bubble is recognised by its position, which
            // equals the bubble's exactly.
            const std::vector<Node*> drawn = field.children();
            const auto nextSprite = std::ranges::find_if(
                drawn, [&](const Node* node) { return node->position == next->screenPos; });
            ASSERT_NE(nextSprite, drawn.end());
            EXPECT_LT(std::ranges::find(drawn, debris[0]), nextSprite);
        }
        // Serves only as a sign that a first hit has been made. It is never read through, since
        // its sprite is gone by the next round.
        firstDebris = debris[0];
        rig.settle();
        EXPECT_FALSE(rig.shows("cookie_debris/"));
    }
    EXPECT_FALSE(rig.shows("bubble_breakable"));
}

TEST(Effects, CloudBlowsAwayFromTheColourThatItHid)
{
    ViewRig rig;
    rig.play("# # # # # g #");
    const Group& field = rig.game().getLayerAt(Game::LAYER_GAME_AREA);
    const Bo& bubble = *rig.world().grid[{5, 0}];
    // Frames of all sprites lying exactly on the bubble, from the lowest to the topmost. The
    // reference to the bubble stays good, because the shot uncovers it without removing it.
    const auto framesAtBubble = [&] {
        std::vector<std::string> names;
        for (const Sprite* sprite : ViewRig::shownIn(field, "")) {
            if (sprite->position == bubble.screenPos)
                names.emplace_back(sprite->frameName());
        }
        return names;
    };
    EXPECT_THAT(framesAtBubble(), ElementsAre("bubble_conceal", testing::StartsWith("bubble_cloud_00")));

    rig.placeShot({5, 1}, 1);
    rig.tick();
    // One tick is enough to swap the hidden picture for the colour, so the cloud already parts
    // over the true bubble.
    EXPECT_THAT(framesAtBubble(), ElementsAre("bubble_color7", "bubble_cloud_reveal_0001"));
    rig.run(1);
    EXPECT_THAT(framesAtBubble(), ElementsAre("bubble_color7"));
}

TEST(Effects, BubbleOutOfViewHidesItsShineAndStaysInFrontOnceCollected)
{
    ViewRig rig;
    rig.play("X");
    Bo& bubble = rig.world().bubbleContainer->add<Bo>(BubbleCode::COLLECTIBLE + 2);
    bubble.visible = false;
    // Asked for while the bubble is out of view, the move to the front must still hold when it is
    // shown again.
    bubble.renderer().moveSpriteToFront();
    rig.tick();
    EXPECT_FALSE(rig.shows("bubble_collectible2"));

    bubble.visible = true;
    rig.tick();
    EXPECT_EQ(ViewRig::shownIn(rig.game().getLayerAt(Game::LAYER_HUD), "bubble_collectible2").size(), 1U);

    bubble.renderer().playShineAnimation();
    rig.tick();
    EXPECT_TRUE(rig.shows("bubble_shine/"));
    bubble.visible = false;
    rig.tick();
    EXPECT_FALSE(rig.shows("bubble_shine/"));
}

TEST(Effects, BubbleShrunkPastNothingIsDrawnAtATinyScale)
{
    ViewRig rig;
    rig.play("1");
    Bo& bubble = *rig.world().grid[{0, 0}];
    // Zero stays zero, but a scale below it becomes 0.001, so the bubble is never drawn mirrored.
    for (const auto& [scale, drawn] : {std::pair{0.0, 0.0}, {-0.5, 0.001}}) {
        bubble.scale = scale;
        rig.tick();
        const Group& field = rig.game().getLayerAt(Game::LAYER_GAME_AREA);
        EXPECT_EQ(ViewRig::shownIn(field, "bubble_color1").at(0)->scale, Vec2(drawn, drawn));
    }
}

TEST(Effects, RestartAtAnyMomentReturnsEverySpriteToThePool)
{
    LevelData level = levelOf(R"(
        2 2 2 2 2 2 2 2 2 2 2
         1 1 1 1 b B 2 2 2 2
        1 1 1 1 1 . X 3 3 3 3
         4 4 Y 4 4 - 4 4 4 4
        3 3 3 3 c 3 3 3 3 3 3
    )");
    // The first star comes early enough to sparkle within the ticks played, and the others stay
    // far off.
    level.meta.objective.scoreStars = {100, 1000, 100'000};

    ViewRig rig;
    // Garbage is collected before counting, so that what the restart dropped has given its sprites
    // back.
    const auto countAfterRestart = [&] {
        rig.setUp(level);
        Entity::collectGarbage();
        return runtime().spritePool.numInUse();
    };
    const int numAtStart = countAfterRestart();

    std::set<std::string> seen;
    // Takes 22 moments, from tick 1 to tick 148, so that restarts fall into different stages of
    // the effects.
    for (int numTicks = 1; numTicks < 150; numTicks += 7) {
        rig.play(level);
        rig.placeShot({5, 2}, 1);
        rig.tick(numTicks);
        // Cuts a name at its first slash or digit: "bubble_pop/0003" becomes "bubble_pop", and
        // "points_pop10" becomes "points_pop". A name with neither is kept whole.
        for (const std::string& frame : rig.framesShown(""))
            seen.insert(frame.substr(0, frame.find_first_of("/0123456789")));
        EXPECT_EQ(countAfterRestart(), numAtStart) << "after " << numTicks << " ticks";
    }
    // Shows that the moments chosen did catch these effects. Without it the counts above could
    // agree just because nothing was going on.
    EXPECT_THAT(seen, testing::IsSupersetOf({"bubble_pop", "bubble_pop_blast", "lineblast_shockwave",
                                             "cookie_debris", "bubble_cloud_reveal_", "sparkle_burst",
                                             "points_pop", "message_big_match_"}));

    rig.game().free();
    Entity::collectGarbage();
    EXPECT_EQ(runtime().spritePool.numInUse(), 0);
}

} // namespace
} // namespace plinkaroo
