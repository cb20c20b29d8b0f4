#include "workshop/bot/Table.h"

#include "board/LevelBytes.h"
#include "engine/graphics/RenderService.h"
#include "engine/input/InputService.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr double LONGEST_ATTEMPT = 30 * 60;

/// The bubbles of a picture that have not left their cells yet. One that leaves never comes back.
class StandingPicture {
public:
    StandingPicture(const World& world, int firstRow)
    {
        for (const Bo* bubble : world.bubbleList) {
            if (bubble->cell.y >= firstRow)
                mStanding.push_back({bubble->cell, bubble});
        }
        mNumBubbles = mStanding.size();
    }

    /// After each frame, before the bubbles that have left it can be freed.
    void update(const World& world)
    {
        std::erase_if(mStanding, [&](const Placed& placed) {
            return !world.grid.contains(placed.cell) || world.grid[placed.cell] != placed.bubble;
        });
    }

    double standingShare() const
    {
        return mNumBubbles == 0 ? 1
                                : static_cast<double>(mStanding.size()) / static_cast<double>(mNumBubbles);
    }

private:
    struct Placed {
        Point cell;
        /// Never read, for it may be freed once it has left the cell.
        const Bo* bubble;
    };

    std::vector<Placed> mStanding;
    size_t mNumBubbles = 0;
};

} // namespace

Table::Table(const HeadlessPlatform::Options& options) : device(options), mRuntime(device, embeddedPack())
{
    Plinkaroo::run(*this);
    // An error is the caller's to see, and not a crash page's.
    mRuntime.onUncaughtError = nullptr;
    while (!mStarted)
        frame();
    live<RenderService>().scene().append(mCanvas);
    LevelBytes::setLevelFile(inflateBytes(assetRegistry().data(res::LEVELS)));
}

Table::~Table()
{
    clear();
}

Game& Table::start(int level, int seed)
{
    clear();
    mGame = &live<Plinkaroo>().add<Game>(mCanvas, mViews);
    unseeded() = Random(seed);
    mGame->initLevel(level);
    mGame->showBubbles();
    mGame->resume();
    mGame->inputEnabled = !mGame->waitForDescendBeforeEnablingInput;
    live<InputService>().subscribe(*mGame);
    return *mGame;
}

void Table::clear()
{
    if (mGame)
        std::exchange(mGame, nullptr)->free();
    // Lets the last attempt's taps run out, and destroys its entities.
    frame();
    frame();
    device.sounds.clear();
}

Attempt Table::play(int level, int seed, const Skill& skill, Until until, int firstPictureRow)
{
    const Game& game = start(level, seed);
    const int numMoves = game.levelData.meta.objective.numMoves;
    StandingPicture picture(*game.world, firstPictureRow);
    const double begun = timeBase().elapsed();
    const auto advance = [&] {
        frame();
        if (timeBase().elapsed() - begun > LONGEST_ATTEMPT)
            throw Error("the attempt with seed " + std::to_string(seed) + " does not end");
    };

    for (Bot bot(skill, seed); game.gamePhase != GamePhase::Over;) {
        bot.act(game, device);
        advance();
        // A shot is fired once the one before it has been resolved, and takes more than a frame to land.
        if (numMoves - game.numMovesLeft <= NUM_FIRST_SHOTS)
            picture.update(*game.world);
    }
    Attempt attempt{.won = game.levelPass,
                    .shortOfScore = game.failReason == FailReason::NotEnoughScore,
                    .movesUsed = numMoves - game.numMovesLeft,
                    .scoreWhenDecided = game.score + game.world->matchResult.pointsEarned,
                    .seconds = timeBase().elapsed() - begun};

    // The game stops ticking when it has announced its result.
    while (until == Until::Result && attempt.won && game.tickEnabled)
        advance();
    attempt.score = game.score;
    attempt.stars = game.numStarsEarned;
    attempt.pictureStanding = picture.standingShare();
    return attempt;
}

} // namespace plinkaroo
