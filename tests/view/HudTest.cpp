/*
 * Checks where the HUD places its pause area, what its bar, texts, icon and stars show, and how it
 * changes between portrait and landscape. Tests change the game through points, cleared bubbles,
 * shots or a new window size, and then read the layout that is live at that moment. Points reach
 * the bar within the call that gives them, except that a new star is noticed one call late.
 */
#include "view/hud/Hud.h"

#include "view/ViewRig.h"
#include "view/hud/LandscapeUi.h"
#include "view/hud/PortraitUi.h"

namespace plinkaroo {
namespace {

using testing::ElementsAre;

constexpr std::string_view BOARD = R"(
    1 1 2 2 3 X X 4 4 5 5
)";

// Makes a level of BOARD with 20 moves and a single target, which stays empty for objectives that
// name no bubble.
LevelData levelWith(LevelObjective objective, std::array<int, 3> stars, Target target = {})
{
    LevelData level = levelOf(BOARD);
    level.meta.objective = {objective, {target}, stars, 20};
    return level;
}

// Turning the window replaces the layout, so fetch it anew each time instead of keeping the
// reference across a resize.
Ui& ui()
{
    return live<Hud>().layout();
}

TEST(Hud, PauseAreaKeepsOutOfTheGameAreaAsFarAsItCan)
{
    // On a mobile device the area keeps its physical size: 10 millimetres are 94.49 pixels at 240
    // dots an inch and 188.98 at 480. In the taller case it no longer fits the footer and ends at
    // the line where it began in the first.
    const struct {
        const char* what;
        Point window;
        DeviceInfo device;
        Box area;
    } cases[] = {
        {"astride a footer", {540, 960}, {true, 240}, {23.622, 800.98, 118.11, 895.47}},
        {"within a footer", {540, 960}, {false, 480}, {11.811, 900.945, 59.055, 948.189}},
        {"above a thin footer", {540, 960}, {true, 480}, {47.244, 612.008, 236.22, 800.984}},
        {"astride the wall", {384, 512}, {true, 66}, {14.144, 479.52, 40.128, 505.5}},
        {"within a margin", {384, 512}, {true, 40}, {5.694, 492.315, 21.442, 508.063}},
        {"inside the wall", {384, 512}, {true, 127}, {39.636, 449.5, 89.636, 499.5}},
        {"landscape", {960, 540}, {false, 96}, {224.86, 469.13, 281.55, 525.83}},
    };
    for (const auto& example : cases) {
        // The device and the window are given when a rig is built, so each case needs its own.
        ViewRig rig({.device = example.device, .windowSize = example.window});
        rig.setUp(levelOf(BOARD));
        EXPECT_THAT(live<Hud>().getPauseBounds(), IsNearBox(example.area)) << example.what;
    }
}

TEST(Hud, TapOnTheEdgeOfThePauseAreaFiresNoShotAndOneBesideItDoes)
{
    ViewRig rig({.device = {.isMobile = true, .dpi = 254}, .windowSize = {700, 1087}});
    rig.play(BOARD);
    const Box area = live<Hud>().getPauseBounds();
    // At 254 dots an inch a millimetre is ten pixels. The area is thus 10 millimetres wide and 2.5
    // away from the left and the lower edge, 1087 - 25 being 1062.
    ASSERT_EQ(area, (Box{25, 962, 125, 1062}));

    // The edge itself belongs to the area, and the next pixel to the right no longer does.
    rig.tap({area.maxX, area.minY});
    EXPECT_EQ(rig.countMessages(Game::MSG_ON_BULLET_FIRE), 0);
    rig.tap({area.maxX + 1, area.minY});
    EXPECT_EQ(rig.countMessages(Game::MSG_ON_BULLET_FIRE), 1);
}

TEST(Hud, BarFillsAtItsOwnPaceBetweenEachTwoStars)
{
    // The stars stand at frames 15, 75 and the end. A score of 120 is a fifth of the way from the
    // first star to the second, so it shows 15 + 60 / 5 = 27. The text is the share of the last
    // star, rounded down: 260 of 300 gives 86%. Past that star both stay at their highest.
    const struct {
        int score;
        const char* fill;
        const char* goal;
    } cases[] = {
        {0, "0000", "0%"},    {40, "0006", "13%"},  {87, "0013", "29%"},
        {100, "0015", "33%"}, {120, "0027", "40%"}, {150, "0045", "50%"},
        {260, "0090", "86%"}, {299, "0099", "99%"}, {310, "0099", "100%"},
    };
    ViewRig rig;
    rig.setUp(levelWith(LevelObjective::ReachScore, {100, 200, 300}));
    for (const auto& example : cases) {
        // Gives only the difference to the score so far, so the cases have to be in rising order.
        rig.game().givePoints(example.score - rig.game().score);
        // The bar learns of a new star with the points after those that earned it.
        rig.game().givePoints(0);
        EXPECT_THAT(rig.framesShown("progress_bar/"),
                    ElementsAre(std::string("progress_bar/") + example.fill));
        EXPECT_EQ(ui().goalText().text(), example.goal);
    }
}

TEST(Hud, EachObjectiveHasItsIconAndCountsItsOwnWay)
{
    // The shot at column 0 joins the two 1s. The one at column 4 lies under the 3 and the first X,
    // so it frees one X and leaves the other.
    const struct {
        LevelObjective objective;
        Target target;
        Point shotCell;
        const char* icon;
        const char* before;
        const char* after;
    } cases[] = {
        {LevelObjective::ReachScore, {}, {0, 1}, "ui_target_reach_score", "0%", "1%"},
        {LevelObjective::ClearBubbles, {}, {0, 1}, "ui_target_clear_all_bubbles", "0%", "30%"},
        {LevelObjective::PopBubbles, {1, 2}, {0, 1}, "ui_target_collect_color1", "0/2", "2/2"},
        {LevelObjective::FreeTargets, {51, 2}, {4, 1}, "ui_target_free_collectible1", "0/2", "1/2"},
    };
    ViewRig rig;
    for (const auto& example : cases) {
        rig.play(levelWith(example.objective, {2000, 2500, 3000}, example.target));
        EXPECT_THAT(rig.framesShown("ui_target"), ElementsAre(example.icon));
        EXPECT_EQ(ui().goalText().text(), example.before);

        rig.placeShot(example.shotCell, 1);
        rig.run(0.5);
        EXPECT_EQ(ui().goalText().text(), example.after);
    }
}

TEST(Hud, TurningTheDeviceSwapsTheLayoutAndKeepsWhatItShows)
{
    ViewRig rig;
    rig.setUp(levelWith(LevelObjective::FreeTargets, {1000, 2000, 3000}, {51, 2}));
    rig.game().clearBubble(51);
    rig.game().givePoints(1400);
    // This second call lets the HUD notice the star passed at 1000. The total of 1500 is halfway
    // to the next star, hence frame 45 after both turns.
    rig.game().givePoints(100);
    EXPECT_EQ(ui().type(), PortraitUi::ENTITY_TYPE);
    EXPECT_TRUE(rig.shows("sparkle_burst/"));

    // The first turn comes while the new star still bounces.
    for (const Point& window : {Point{960, 540}, Point{768, 1024}}) {
        rig.resize(window);
        EXPECT_EQ(ui().type(), window.x > window.y ? LandscapeUi::ENTITY_TYPE : PortraitUi::ENTITY_TYPE);
        EXPECT_EQ(ui().scoreText().text(), "1 500");
        EXPECT_EQ(ui().goalText().text(), "1/2");
        EXPECT_THAT(rig.framesShown("progress_bar/"), ElementsAre("progress_bar/0045"));
        EXPECT_THAT(rig.framesShown("ui_star"),
                    ElementsAre("ui_star_filled", "ui_star_empty", "ui_star_empty"));
        // Lets the bounce and the sparkle end, so the second turn happens at rest.
        rig.run(1);
    }
    EXPECT_FALSE(rig.shows("ui_box"));
    EXPECT_FALSE(rig.shows("sparkle_burst/"));
}

TEST(Hud, LandscapeLevelNumberIsCentredAcrossTheTopOfItsBox)
{
    ViewRig rig;
    rig.resize({960, 540});
    for (const int level : {7, 1000}) {
        LevelData data = levelWith(LevelObjective::ReachScore, {10, 20, 30});
        data.meta.id = level;
        rig.setUp(data);
        rig.resize({960, 540});
        const TextField* number = nullptr;
        // The field is found by its text, and the pointer stays null if no field shows the number.
        ui().forEachChild<TextField>([&](const TextField& field) {
            if (field.text() == std::to_string(level))
                number = &field;
        });
        ASSERT_NE(number, nullptr);
        // In the pixels of the panel, whose box for the number runs from 112, 12 to 260, 86.
        const Box bounds = number->sprite().contentBounds().moved(number->sprite().position);
        // The middle of the box is (112 + 260) / 2 = 186. One digit and four must both be centred
        // there, within a pixel, and touch the top.
        EXPECT_NEAR(bounds.minY, 12, 1e-9);
        EXPECT_NEAR(bounds.center().x, 186, 1);
    }
}

TEST(Hud, ScoreThatOutgrowsItsBoxShrinksBothTexts)
{
    ViewRig rig;
    rig.setUp(levelOf(BOARD));
    const int usualSize = ui().scoreText().fontSize();
    rig.game().givePoints(88'888'888);

    // No tick has run since the points were given, so the texts must have been fitted within that
    // call.
    EXPECT_FALSE(ui().scoreText().redraw());
    EXPECT_LT(ui().scoreText().fontSize(), usualSize);
    EXPECT_EQ(ui().goalText().fontSize(), ui().scoreText().fontSize());
}

} // namespace
} // namespace plinkaroo
