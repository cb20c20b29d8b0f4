/*
 * Draws the picture of a single stage without the rest of the game and checks what can be seen of
 * it. The fixture stores a level in the global SaveGame, builds a Scroll for a stage and lets one
 * frame pass; its tests then read the result back from pixels, text fields and the asset registry.
 * A separate test lays out the name of each stage in several languages and measures the drawn
 * line.
 */
#include "app/SaveGame.h"
#include "board/StageInfo.h"
#include "engine/graphics/RenderService.h"
#include "engine/text/Localisation.h"
#include "map/LevelMap.h"
#include "map/Scroll.h"
#include "support/Device.h"
#include "view/TextField.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// A stage picture by itself, in a window of its own size.
class StagePicture : public testing::Test {
protected:
    // May be called again within a test: the new canvas and Scroll then replace the previous ones.
    // The stage is remembered because path() needs it to look up the colours and the layout.
    void show(int stage, int savedLevel, bool advanceAvatar)
    {
        SaveGame::level = savedLevel;
        mStage = stage;
        mCanvas.emplace(&mRenderer.scene());
        mScroll = makeEntity<Scroll>(*mCanvas, stage, LevelMapAssets(stage), advanceAvatar);
        mDevice.frames(1);
    }

    /// For each stretch of the path, '=' when it is travelled and '.' when it is not.
    std::string path()
    {
        const Image window = mDevice.host.screenshot();
        const StageInfo::PathColors colors = StageInfo::getPathColors(mStage);
        std::string stretches;
        // A stage of 20 levels has 19 stretches between its waypoints, one less than it has
        // levels.
        for (int segment = 0; segment < StageInfo::NUM_LEVELS_PER_STAGE - 1; ++segment) {
            const auto points = Scroll::sampleSegment(segment, StageInfo::getStageVariation(mStage));
            const auto shows = [&](Color color) {
                // One matching sample is enough, so a stretch still counts when something covers
                // part of it. The mask compares only the bits that are set in WHITE.
                return std::ranges::any_of(points,
                                           [&](Vec2 point) { return (window.at(point) & WHITE) == color; });
            };
            // The colour behind is looked for first, so a stretch that shows both counts as
            // travelled. A '?' stands for neither and fails the comparison with the expected
            // string.
            stretches += shows(colors.behind) ? '=' : shows(colors.ahead) ? '.' : '?';
        }
        return stretches;
    }

    std::vector<std::string> texts()
    {
        std::vector<std::string> found;
        mScroll->forEachChild<TextField>([&](const TextField& field) { found.push_back(field.text()); });
        return found;
    }

private:
    Device mDevice{{.windowSize = LevelMap::MAP_SIZE_PX, .rendering = true}};
    RenderService& mRenderer = mDevice.loop.root().add<RenderService>();
    std::optional<Group> mCanvas;
    EntityPtr<Scroll> mScroll;
    int mStage = 0;
};

TEST_F(StagePicture, ThePathIsColouredAndNumberedAsFarAsThePlayerHasCome)
{
    // Stage 3 begins at level 41, so a player at 44 has travelled 41-42, 42-43 and 43-44: three
    // stretches.
    show(3, 44, false);
    EXPECT_EQ(path(), "===................");
    EXPECT_THAT(texts(), testing::ElementsAre("Lemonade Bay", "41", "42", "43", "44"));

    // With advanceAvatar set, level 42 already has its number, but the stretch that leads to it is
    // not yet coloured.
    show(3, 42, true);
    EXPECT_EQ(path(), "...................");
    EXPECT_THAT(texts(), testing::ElementsAre("Lemonade Bay", "41", "42"));

    show(50, 1000, false);
    EXPECT_EQ(path(), "===================");
    EXPECT_EQ(texts().back(), "1000");
}

TEST_F(StagePicture, ItsIngredientsAreNotKept)
{
    show(1, 1, false);
    // By now the picture has been made and one frame has passed, so neither source may still be
    // loaded.
    EXPECT_FALSE(assetRegistry().isLoaded(LevelMapAssets(1).map));
    EXPECT_FALSE(assetRegistry().isLoaded(LevelMapAssets(1).candy.page));
}

TEST(StageName, EveryNameInEveryLanguageShowsWholeAndLargeOnTheNarrowestPhone)
{
    // A window of 9 : 19.5 shows this much of the map at its left end.
    constexpr double PHONE_WIDTH = LevelMap::MAP_HEIGHT_PX * 9 / 19.5;
    // On a phone 960 pixels high, 28 pixels.
    constexpr int SMALLEST_EASY_SIZE = 30;
    // Centred by its ink, the laid-out line may stand out of its box by a fraction of a pixel.
    const Box box = Scroll::NAME_BOX.inflated(1, 1);

    Device device;
    Group group;
    for (const std::string language : {"de", "en", "es", "fr", "it", "nl", "pl", "pt", "tr"}) {
        localisation().selectLanguage(language);
        for (int stage = 1; stage <= StageInfo::NUM_STAGES; ++stage) {
            auto& field = runtime().root().add<TextField>(group, LevelMapAssets(stage).stageName.page,
                                                          Align::Start, false);
            Scroll::showStageName(field, stage);
            // The bounds are taken through the sprite's transform so that they can be compared
            // with NAME_BOX.
            const Box drawn = field.sprite().transform()(field.sprite().contentBounds());
            SCOPED_TRACE(language + " " + field.text());
            EXPECT_NE(field.text(), "");
            EXPECT_FALSE(field.redraw());
            EXPECT_GE(field.fontSize(), SMALLEST_EASY_SIZE);
            EXPECT_TRUE(box.contains(drawn.min()) && box.contains(drawn.max()));
            EXPECT_LE(drawn.maxX, PHONE_WIDTH);
        }
    }
}

} // namespace
} // namespace plinkaroo
