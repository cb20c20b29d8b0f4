/*
 * Checks what the dialogs after a level store in SaveGame, hand to the map as extras and set going
 * in time. Some cases open the pass dialog straight from the map with chosen results, while the
 * others play a level first. SaveGame is static, so passes within one case build on what earlier
 * ones have stored.
 */
#include "app/SaveGame.h"
#include "app/services/ZorvaneGameServices.h"
#include "map/MapControl.h"
#include "scene/widgets/Widget.h"
#include "support/WholeGame.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// Opens the dialog over the map, as the game screen would over itself.
DialogLevelPass& showPass(WholeGame& game, int level, int stars)
{
    // The fixed score is the one that the advert case expects to read as "12 345".
    game.waitFor<ScreenMap>().openChild(
        sceneKind<DialogLevelPass>(),
        Bag().set(key::LEVEL, level).set(key::NUM_STARS_EARNED, stars).set(key::SCORE, 12345));
    return game.waitFor<DialogLevelPass>();
}

size_t countAdverts(const WholeGame& game)
{
    return game.extension.callsOf("showInterstitial").size();
}

TEST(LevelPass, OnlyTheFirstPassOfTheHighestLevelUnlocksTheNext)
{
    // The rows run in order on one save. Level 19 is first passed without a star, which unlocks
    // 20; two stars earned later survive a try that earns one; and 20 unlocks 21 only the first
    // time.
    const struct {
        int level;
        int stars;
        bool isFirst;
        int storedStars;
        int unlocked;
    } passes[] = {
        {19, 0, true, 0, 20},  {19, 0, false, 0, 20}, {19, 2, false, 2, 20},
        {19, 1, false, 2, 20}, {20, 3, true, 3, 21},  {20, 1, false, 3, 21},
    };

    WholeGame game({.level = 19});
    for (const auto& [level, stars, isFirst, storedStars, unlocked] : passes) {
        SCOPED_TRACE(testing::Message() << "level " << level << " with " << stars);
        showPass(game, level, stars);
        game.back();
        const Bag& result = game.waitFor<ScreenMap>().extras();
        EXPECT_EQ(result.has(key::FIRST_PASS), isFirst);
        EXPECT_EQ(result.has(key::SECOND_TRY), !isFirst);
        // The level number comes along for a repeat only, and reads as 0 after a first pass.
        EXPECT_EQ(result.get<int>(key::LEVEL), isFirst ? 0 : level);
        EXPECT_EQ(result.has(key::STAGE_COMPLETE), level == 20);
        EXPECT_EQ(SaveGame::stars[level], storedStars);
        EXPECT_EQ(SaveGame::level, unlocked);
    }
}

TEST(LevelPass, ReplayingALevelPassedWithoutAStarSendsTheAvatarNowhere)
{
    // Level 39 has no star although it lies below the highest level, 40, so an empty star count
    // does not mean a first pass.
    WholeGame game({.level = 40, .stars = 0});
    game.tapLevel(39);
    game.winLevel();
    game.tap(btn::OK);
    game.waitFor<ScreenMap>();
    EXPECT_TRUE(game.node(39).isEnabled());
    EXPECT_EQ(SaveGame::level, 40);
}

TEST(LevelPass, ItIsSafeAsSoonAsTheDialogShows)
{
    WholeGame game({.level = 7});
    game.tapLevel(7);
    game.shootWell();
    game.waitForOpening<DialogLevelPass>();
    // No button has been tapped yet, so the pass and its stars must already be in the save that
    // the relaunch reads.
    game.relaunch();
    EXPECT_EQ(SaveGame::level, 8);
    EXPECT_EQ(SaveGame::stars[7], 3);
}

TEST(LevelPass, TheAdvertFollowsTheStarsAndTheButtonsFollowTheAdvert)
{
    WholeGame game({.level = 7});
    game.extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    for (int stars = 0; stars <= SaveGame::MAX_STARS; ++stars) {
        // Otherwise the call from the round before would satisfy the wait for one advert at once.
        game.extension.calls.clear();
        showPass(game, 3, stars);
        EXPECT_THAT(game.texts(), testing::ElementsAre("Level 3 completed!", "12 345"));
        // waitUntil returns the seconds it took: 1 without a star, 1.6 with three.
        EXPECT_NEAR(game.waitUntil([&] { return countAdverts(game) == 1; }, "the advert"), 1 + 0.2 * stars,
                    0.01);
        EXPECT_NEAR(game.waitUntil([&] { return game.widget(btn::OK).get_enabled(); }, "the button"), 0.25,
                    0.01);
        game.tap(btn::OK);
    }
}

TEST(ResultDialog, OneThatIsLeftEarlyAsksForNoAdvertAndKeepsItsButtonsOff)
{
    WholeGame game({.level = 7});
    game.extension.send(ZorvaneGameServicesEvent::INITIALIZED);
    const auto leaveAtOnce = [&] {
        const Widget& ok = game.widget(btn::OK);
        game.back();
        // Longer than the 1.6 seconds to the advert and the further 0.25 to the buttons that three
        // stars would take.
        game.wait(3);
        EXPECT_FALSE(ok.get_enabled());
    };

    game.tapLevel(5);
    game.winLevel();
    leaveAtOnce();
    EXPECT_EQ(countAdverts(game), 0);

    game.tapLevel(5);
    game.loseLevel();
    leaveAtOnce();
    EXPECT_EQ(countAdverts(game), 1);
}

} // namespace
} // namespace plinkaroo
