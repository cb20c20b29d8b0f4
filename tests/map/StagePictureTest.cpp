#include "app/SaveGame.h"
#include "board/StageInfo.h"
#include "engine/graphics/RenderService.h"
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
        for (int segment = 0; segment < StageInfo::NUM_LEVELS_PER_STAGE - 1; ++segment) {
            const auto points = Scroll::sampleSegment(segment, StageInfo::getStageVariation(mStage));
            const auto shows = [&](Color color) {
                return std::ranges::any_of(points,
                                           [&](Vec2 point) { return (window.at(point) & WHITE) == color; });
            };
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
    Device mDevice{{.windowSize = {Scroll::TEXTURE_SIZE, LevelMap::MAP_HEIGHT_PX}, .rendering = true}};
    RenderService& mRenderer = mDevice.loop.root().add<RenderService>();
    std::optional<Group> mCanvas;
    EntityPtr<Scroll> mScroll;
    int mStage = 0;
};

TEST_F(StagePicture, ThePathIsColouredAndNumberedAsFarAsThePlayerHasCome)
{
    show(3, 44, false);
    EXPECT_EQ(path(), "===................");
    EXPECT_THAT(texts(), testing::ElementsAre("Lemonade Bay", "41", "42", "43", "44"));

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
    EXPECT_FALSE(assetRegistry().isLoaded(LevelMapAssets(1).map));
    EXPECT_FALSE(assetRegistry().isLoaded(LevelMapAssets(1).candy.page));
}

} // namespace
} // namespace plinkaroo
