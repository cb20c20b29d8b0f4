/*
 * Checks where scenes lie in windows of many shapes, and how they come and go. Layout tests resize
 * the host's window, let the game catch up, and compare boxes converted to window coordinates.
 * Transition tests stop a change partway and look at alphas, at scenes that should be gone, or at
 * drawn pixels. To compare pixels, the same instant is drawn several times without a tick, so that
 * only the alpha differs between the pictures.
 */
#include "engine/graphics/RenderService.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "map/LevelMap.h"
#include "scene/transitions/ChildTransitions.h"
#include "scene/transitions/ScreenTransitions.h"
#include "scene/widgets/Widget.h"
#include "support/WholeGame.h"
#include "view/hud/Hud.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

// Compares the lower and the upper corner separately, each by its distance, so one tolerance
// covers both position and size.
MATCHER_P2(IsAbout, expected, tolerance, "")
{
    *result_listener << "from " << arg.minX << "," << arg.minY << " to " << arg.maxX << "," << arg.maxY;
    return glm::distance(arg.min(), expected.min()) < tolerance &&
           glm::distance(arg.max(), expected.max()) < tolerance;
}

// A matcher made by the macro cannot have default arguments, so this wrapper supplies the usual
// tolerance.
auto isAbout(const Box& expected, double tolerance = 0.01)
{
    return IsAbout(expected, tolerance);
}

Box onScreen(const Node& node)
{
    return node.toWindow()(node.contentBounds());
}

/// Of the picture on which a dialog or an overlay is built.
Box frameOf(const Scene& scene)
{
    // The picture has to be the first child of the content, and the content must not be empty.
    return onScreen(*scene.content.children().front());
}

TEST(Fit, ADialogKeepsItsMarginsInAWindowThatChangesWhileItOpens)
{
    WholeGame game({.level = 5});
    game.tap(btn::SETTINGS);
    game.waitForOpening<DialogSettings>();
    // The resize arrives while the dialog is still moving in, so the final position must come from
    // the new size and not from the one it started with.
    game.host().resize({1400, 980});

    const Scene& dialog = game.waitFor<DialogSettings>();
    // In a window 980 high this leaves 19 above and 980 - 960 = 20 below.
    EXPECT_NEAR(frameOf(dialog).minY, 19, 0.01);
    EXPECT_NEAR(frameOf(dialog).maxY, 960, 0.01);
    EXPECT_NEAR(frameOf(dialog).center().x, 699.5, 0.01);
    EXPECT_EQ(dialog.background.contentBounds(), windowBox());
    EXPECT_DOUBLE_EQ(dialog.background.alpha, 0.4);
    EXPECT_NEAR(onScreen(game.map().canvas()).maxY, 980, 0.01) << "the map covers the window beneath it";
}

TEST(Fit, WhatLiesOverALevelFollowsTheGameAreaWhenTheDeviceIsTurned)
{
    WholeGame game({.phone = true});
    const Scene& overlay = game.waitFor<OverlayLevelObjective>();
    // A reference, so it shows the new viewport after each resize. It holds only as long as this
    // world lives, and the test therefore never restarts or leaves the level.
    const Box& area = game.play().world->viewport;
    EXPECT_NEAR(frameOf(overlay).minX, 27, 0.01);
    EXPECT_NEAR(frameOf(overlay).maxX, 540 - 27, 0.01);

    game.host().resize({640, 600});
    game.frames(1);
    EXPECT_NEAR(frameOf(overlay).center().x, area.center().x, 1);
    game.host().resize({1200, 600});
    game.frames(1);
    EXPECT_NEAR(frameOf(overlay).minX, area.minX, 1);
    EXPECT_NEAR(frameOf(overlay).maxX, area.maxX, 2);

    game.waitForPlay();
    EXPECT_THAT(onScreen(game.widget(btn::PAUSE).art()), isAbout(live<Hud>().getPauseBounds()));
    game.tap(btn::PAUSE);
    game.tap(btn::SETTINGS);
    const Scene& dialog = game.waitFor<DialogSettings>();
    game.host().resize({640, 600});
    game.frames(1);
    // Makes sure that the game area is clearly off the middle of the window, 640 / 2 = 320.
    // Otherwise a dialog centred in the window would pass the next check too.
    ASSERT_GT(std::abs(area.center().x - 320), 10);
    EXPECT_NEAR(frameOf(dialog).center().x, area.center().x, 1.5);
    // The pause dialog under the settings has to follow the resize as well, although it is not on
    // top.
    EXPECT_THAT(frameOf(*dialog.parentScene()), isAbout(frameOf(dialog)));
}

TEST(Fit, TheNewStageOverlayLeavesMostOfTheMapInView)
{
    // Each window with the box expected in it, always centred. In 600 x 1000 the overlay spans 30
    // to 570, nine tenths of the width; in 2000 x 800 it spans 750 to 1250, only a quarter.
    const std::pair<Point, Box> windows[] = {
        {{600, 1000}, {30, 370.4, 570, 629.6}},
        {{800, 800}, {200, 304, 600, 496}},
        {{2000, 800}, {750, 280, 1250, 520}},
    };
    WholeGame game({.level = 5});
    game.waitFor<ScreenMap>().openChild(sceneKind<OverlayNewStage>(), Bag().set(key::STAGE, 2));
    const Scene& overlay = game.waitFor<OverlayNewStage>();
    for (const auto& [window, expected] : windows) {
        game.host().resize(window);
        game.frames(1);
        EXPECT_THAT(frameOf(overlay), isAbout(expected));
    }
}

TEST(Fit, TheLoadingScreenAndTheMapsHudSuitTheWindow)
{
    WholeGame game({.level = 5, .window = {600, 1000}});
    const Group& backdrop = live<ScreenManager>().backdrop();
    // At a scale of 0.75 the window's 600 pixels show 800 units of content, moved down by 50.
    EXPECT_EQ(game.top().content.position, Vec2(0, 50));
    EXPECT_EQ(game.top().content.scale, Vec2(0.75));
    // The backdrop is 1000 wide and centred in the 600, so it extends 200 beyond each side and
    // leaves no gap at the edges.
    EXPECT_THAT(backdrop.contentBounds(), isAbout({-200, 0, 800, 1000}));

    game.waitFor<ScreenMap>();
    EXPECT_TRUE(backdrop.children().empty());
    const Box button = onScreen(game.widget(btn::SETTINGS).art());
    // The top edge is taken from the button itself, so only its size of 100 x 100 and its distance
    // of 600 - 540 = 60 from the right are tested.
    EXPECT_THAT(button, isAbout({440, button.minY, 540, button.minY + 100}));
}

TEST(Transition, TheWayFromALevelToTheMapLeadsThroughWhite)
{
    WholeGame game({});
    game.tap(btn::PAUSE);
    game.tap(btn::BACK_TO_MAP);

    const Scene& map = game.waitForOpening<ScreenMap>();
    const Scene& level = *live<ScreenManager>().findChild<ScreenGame>();
    // When the map begins to open, the level is fully covered and its world already gone. The map
    // starts under the same cover, which then clears in about 0.375.
    EXPECT_GT(level.foreground.alpha, 0.999);
    EXPECT_EQ(WholeGame::play().world, nullptr) << "the level went before the map came";
    EXPECT_GT(map.foreground.alpha, 0.9);
    EXPECT_EQ(map.foreground.contentBounds(), windowBox());

    EXPECT_NEAR(game.waitUntil(WholeGame::isAt<ScreenMap>, "the map"), 0.375, 0.02);
    EXPECT_TRUE(map.foreground.children().empty());
}

/// The frame as it stands, drawn without a tick.
Image drawNow(WholeGame& game)
{
    // Drawing is on only for this one present(), so nothing in the game moves between two pictures
    // taken in a row.
    game.host().drawing = true;
    live<RenderService>().present();
    game.host().drawing = false;
    return game.host().screenshot();
}

/// In any channel, between what was drawn and a mix of two pictures.
int worstDifference(const Image& drawn, double share, const Image& a, const Image& b)
{
    // With a share of 0.25, a channel of 200 in a and 100 in b should be drawn as 0.25 * 200 +
    // 0.75 * 100 = 125; a drawn 127 gives a difference of 2. Both pictures must have at least as
    // many pixels as the drawn one.
    int worst = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            const auto channel = [&](const Image& image) { return image.pixels[i] >> shift & 0xFF; };
            const double mixed = share * channel(a) + (1 - share) * channel(b);
            worst = std::max(worst, static_cast<int>(std::lround(std::abs(channel(drawn) - mixed))));
        }
    }
    return worst;
}

TEST(Transition, EveryPartOfAFadingDialogFadesAlike)
{
    // Pictures, texts in two layers, buttons and their labels, toggles, and stars that fade themselves.
    const std::pair<SceneKind, Bag> dialogs[] = {
        {sceneKind<DialogTutorial>(), Bag().set(key::TUTORIAL_ID, std::string("play_how_to_pop"))},
        {sceneKind<DialogSettings>(), {}},
        {sceneKind<DialogLevelPass>(),
         Bag().set(key::LEVEL, 4).set(key::SCORE, 5000).set(key::NUM_STARS_EARNED, 3)},
    };
    WholeGame game({.level = 5, .rendering = true});
    for (const auto& [kind, keys] : dialogs) {
        game.waitFor<ScreenMap>().openChild(kind, keys);
        game.waitUntil([&] { return game.top().type() == kind.type; }, "the dialog");
        Group& content = game.top().content;
        game.waitUntil([&] { return content.alpha > 0.4; }, "half of its fade");

        const double alpha = content.alpha;
        const Image faded = drawNow(game);
        // The same instant is drawn solid and then without the dialog, and the old alpha is put
        // back so that the fade can run on.
        content.alpha = 1;
        const Image solid = drawNow(game);
        content.alpha = 0;
        const Image gone = drawNow(game);
        content.alpha = alpha;
        // The faded picture has to be a plain mix of the other two, give or take 3 for rounding.
        // Parts blended one by one would fail: two that overlap at alpha 0.5 cover 1 - 0.5 * 0.5 =
        // 0.75 of what lies behind, not half.
        EXPECT_LE(worstDifference(faded, alpha, solid, gone), 3)
            << "a scene of type " << kind.type << " at " << alpha;

        // The dialog is closed only once it is running, and the next round begins by waiting for
        // the map.
        game.waitUntil([&] { return game.top().isRunning(); }, "the open dialog");
        game.top().finish();
    }
}

TEST(Transition, AnEffectRefusesAKindThatItDoesNotServe)
{
    using testing::ThrowsMessage;
    // Each call is wrapped in a lambda because ThrowsMessage runs it itself and compares the whole
    // message.
    EXPECT_THAT([] { OverlayMoveIn().begin({Transition::Change}); },
                ThrowsMessage<Error>("unsupported operation"));
    EXPECT_THAT([] { MapTransitionEffect(WhiteOutEffect::TO_MAP).progress({Transition::Pop}, 0); },
                ThrowsMessage<Error>("unsupported transition"));
}

TEST(Loader, ItSpinsInTheCornerUntilTheWaitingSceneHasItsAssets)
{
    WholeGame game({.level = 5, .window = {600, 1000}});
    game.waitFor<ScreenMap>().openChild(sceneKind<DialogStageComplete>(), Bag().set(key::STAGE, 1));
    game.frames(1);
    // The queue is served from its head, so these hold the dialog's picture up.
    assetRegistry().request(std::array{res::MAP1, res::MAP2, res::MAP3, res::MAP4, res::MAP5, res::MAP6,
                                       res::MAP7, res::MAP8, res::MAP9});

    const Scene& loader = game.waitForOpening<OverlayLoading>();
    // In a window of 600 x 1000 this is 50 from the right and from the bottom edge.
    EXPECT_THAT(loader.content.children().front()->centerInWindow(), testing::Truly([](Vec2 center) {
                    return glm::distance(center, {550, 950}) < 0.01;
                }));
    // A press of the back key while the loader shows must not cancel the waiting dialog.
    game.back();
    game.waitFor<DialogStageComplete>();
}

} // namespace
} // namespace plinkaroo
