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

Attempt Table::play(int level, int seed, const Skill& skill, Until until)
{
    const Game& game = start(level, seed);
    const double begun = timeBase().elapsed();
    const auto advance = [&] {
        frame();
        if (timeBase().elapsed() - begun > LONGEST_ATTEMPT)
            throw Error("the attempt with seed " + std::to_string(seed) + " does not end");
    };

    for (Bot bot(skill, seed); game.gamePhase != GamePhase::Over; advance())
        bot.act(game, device);
    Attempt attempt{.won = game.levelPass,
                    .shortOfScore = game.failReason == FailReason::NotEnoughScore,
                    .movesUsed = game.levelData.meta.objective.numMoves - game.numMovesLeft,
                    .scoreWhenDecided = game.score + game.world->matchResult.pointsEarned,
                    .seconds = timeBase().elapsed() - begun};

    // The game stops ticking when it has announced its result.
    while (until == Until::Result && attempt.won && game.tickEnabled)
        advance();
    attempt.score = game.score;
    attempt.stars = game.numStarsEarned;
    return attempt;
}

} // namespace plinkaroo
