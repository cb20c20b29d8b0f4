/*
 * Chooses the colours that the cannon loads. The first comes from the lowest row with a standard
 * bubble; later ones come from the reachable colours if there are several, else from the pool of
 * visible ones, else from the level's layout. The pool is a snapshot, so it has to be refreshed
 * after the grid changes and before the next draw.
 */
#include "game/cannon/CannonObject.h"

#include "game/Game.h"
#include "game/world/World.h"

namespace plinkaroo {
namespace {

constexpr std::string_view SWAP_TUTORIAL = "play_bubble_swap";
constexpr int MAX_TUTORIAL_REDRAWS = 100;
constexpr int MAX_REPEAT_REDRAWS = 1000;

} // namespace

void CannonObject::chooseFirstColors()
{
    updateVisibleColors();
    game->currentBulletType = firstRandomColor();
    game->nextBulletType = nextRandomColor();

    // There is nothing to learn from swapping two of a kind.
    if (game->levelData.meta.tutorial != SWAP_TUTORIAL)
        return;
    // Bounded, because a level with a single colour would never yield a different one.
    for (int i = 0; i < MAX_TUTORIAL_REDRAWS && game->nextBulletType == game->currentBulletType; ++i)
        game->nextBulletType = nextRandomColor();
}

void CannonObject::updateVisibleColors()
{
    mColorPool.clear();
    world->getVisibleColors(mColorPool);
}

int CannonObject::firstRandomColor()
{
    // One from the lowest row that has any, so that the first shot has something to aim at.
    const Array2D<Bo*>& grid = world->grid;
    std::vector<int> colors;
    for (int row = grid.height() - 1; row > 0 && colors.empty(); --row) {
        for (int column = 0; column < grid.width(); ++column) {
            const Bo* bubble = grid[{column, row}];
            // A colour enters once for each bubble, so three reds and one blue make red three
            // times as likely.
            if (bubble && BubbleCode::isStandard(bubble->code))
                colors.push_back(bubble->code);
        }
    }

    if (colors.empty())
        return game->levelData.meta.layout.colors.at(0);
    if (colors.size() > 1)
        game->random.shuffle(colors);
    return colors.front();
}

int CannonObject::nextRandomColor()
{
    // A lone reachable colour does not count, or it would come every time. This path bypasses the
    // repeat limit.
    if (world->reachableColors.size() > 1)
        return drawFrom(world->reachableColors);
    if (mColorPool.empty())
        return drawFrom(game->levelData.meta.layout.colors);
    mLastColor = drawFromPool();
    return mLastColor;
}

int CannonObject::drawFromPool()
{
    int color = drawFrom(mColorPool);
    if (color != mLastColor) {
        mColorRepeatCount = 0;
        return color;
    }
    // With a limit of 2, red may come twice running; the third red raises the count to 2 and is
    // replaced.
    if (++mColorRepeatCount != game->config.cannon.maxColorRepeatCount)
        return color;

    // Nothing can replace a lone colour. Stepping past the limit lets further repeats leave at the
    // test above.
    if (mColorPool.size() == 1) {
        ++mColorRepeatCount;
        return color;
    }
    mColorRepeatCount = 0;
    if (mColorPool.size() == 2)
        return color == mColorPool.front() ? mColorPool.back() : mColorPool.front();
    for (int i = 0; i < MAX_REPEAT_REDRAWS && color == mLastColor; ++i)
        color = drawFrom(mColorPool);
    return color;
}

int CannonObject::drawFrom(const std::vector<int>& colors)
{
    return colors.at(game->random.rounded(0, static_cast<int>(colors.size()) - 1));
}

} // namespace plinkaroo
