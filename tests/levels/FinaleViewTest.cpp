#include "bake/levels/FinaleShots.h"
#include "bake/levels/GridText.h"
#include "board/C.h"
#include "board/StageInfo.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "levels/ShippedLevels.h"
#include "view/hud/Hud.h"
#include "workshop/bot/Table.h"

#include <gmock/gmock.h>

#include <set>

namespace plinkaroo {
namespace {

/// A phone of 9:16, a taller one of 9:19.5, and a landscape window.
const Point WINDOWS[] = {{540, 960}, {444, 962}, {960, 540}};
/// Pixels of a bubble's edge that may be cut.
constexpr double TOLERANCE = 0.5;

bool isFullRow(const LevelGrid& drawing, int row)
{
    return std::ranges::none_of(drawing, [&](const BubbleDef& def) {
        return def.cell.y == row && def.cell.x < C::rowLength(row) && def.code == BubbleCode::NONE;
    });
}

/// Clouds and licorice, from which a picture may hang out of view.
bool isHangingRow(const LevelGrid& drawing, int row)
{
    return std::ranges::all_of(drawing, [&](const BubbleDef& def) {
        return def.cell.y != row || def.code == BubbleCode::NONE || BubbleCode::isConcealed(def.code) ||
               BubbleCode::isObstacle(def.code);
    });
}

/// The highest row of the grid that carries the level's picture. Its drawn rows follow the generated
/// ones; a level that is drawn whole stands the picture under full rows, as in place of generated ones.
/// One row of clouds or licorice may hang above it.
int firstPictureRowOf(const LevelSource& source)
{
    const LevelGrid drawing = readGrid(source.drawing);
    int row = 0;
    while (!source.generated && isFullRow(drawing, row))
        ++row;
    if (isHangingRow(drawing, row))
        ++row;
    return source.firstDrawnRow(source.build()) + row;
}

/// Starts a level and lets the grid, which scrolls in from above, come to rest.
const Game& startAndRest(Table& table, int level)
{
    constexpr int MOST_FRAMES = 600;
    const Game& game = table.start(level, 1);
    bool hasMoved = false;
    for (int frame = 0; frame < MOST_FRAMES && !(hasMoved && game.isGapIdle); ++frame) {
        table.frame();
        hasMoved = hasMoved || !game.isGapIdle;
    }
    EXPECT_TRUE(hasMoved && game.isGapIdle) << "level " << level << " did not come to rest";
    return game;
}

class FinaleInWindow : public testing::TestWithParam<int> {};

TEST_P(FinaleInWindow, ShowsEveryRowOfItsPictureOnceTheGridHasComeToRest)
{
    const Point window = WINDOWS[GetParam()];
    Table table({.windowSize = window});
    for (int level = StageInfo::NUM_LEVELS_PER_STAGE; level <= StageInfo::NUM_LEVELS;
         level += StageInfo::NUM_LEVELS_PER_STAGE) {
        const Game& game = startAndRest(table, level);
        ASSERT_FALSE(HasFailure());

        const World& world = *game.world;
        const Box seen = findLive<Hud>()->uncoveredGameArea();
        const int firstRow = firstPictureRowOf(shippedLevels().at(level - 1));
        std::set<int> cutRows;
        for (const Bo* bubble : world.bubbleList) {
            const double top = world.toScreenY(bubble->position.y - bubble->radius, bubble->relativeToCannon);
            if (bubble->cell.y >= firstRow && top < seen.minY - TOLERANCE)
                cutRows.insert(bubble->cell.y);
        }
        EXPECT_THAT(cutRows, testing::IsEmpty()) << "level " << level << " in " << window.x << " x "
                                                 << window.y << ": rows of its picture out of view";
    }
}

TEST_P(FinaleInWindow, DealsOnlyColoursWithWhichTheBakerTriesItsFirstShots)
{
    const Point window = WINDOWS[GetParam()];
    Table table({.windowSize = window});
    for (int level = StageInfo::NUM_LEVELS_PER_STAGE; level <= StageInfo::NUM_LEVELS;
         level += StageInfo::NUM_LEVELS_PER_STAGE) {
        const Game& game = startAndRest(table, level);
        std::vector<int> dealt{game.currentBulletType, game.nextBulletType};
        game.world->getVisibleColors(dealt);
        const std::set<int> tried = colorsDealtAt(game.levelData);
        for (const int color : dealt)
            EXPECT_TRUE(tried.contains(color)) << "level " << level << " in " << window.x << " x " << window.y
                                               << " deals " << nameOfColor(color);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FinaleInWindow, testing::Range(0, 3), testing::PrintToStringParamName());

} // namespace
} // namespace plinkaroo
