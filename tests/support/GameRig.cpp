/*
 * Drives a game through a headless device, one tick at a time. Input is queued on the device and
 * reaches the game when the screen entity polls it during a tick; what the game announces comes
 * back through the same screen, into a list and to an optional listener. The waiting methods all
 * rest on runUntil(), which ticks until a condition holds or throws with a picture of the board.
 * An attempt has to be set up before the world, the cannon or the board can be used.
 */
#include "support/GameRig.h"

#include "app/SoundManager.h"
#include "board/BubbleGridNeighborIterator.h"
#include "engine/graphics/RenderService.h"
#include "engine/input/InputService.h"

namespace plinkaroo {
namespace {

// Sixty seconds of game time, not of real time.
constexpr int MAX_TICKS_TO_WAIT = 60 * TimeBase::TICK_RATE;

HeadlessPlatform::Options deviceOf(const GameRig::Options& options)
{
    HeadlessPlatform::Options device = options.device;
    // Overrides whatever the device options say about audio.
    device.hasAudio = options.listening;
    return device;
}

} // namespace

/// Stands where the game screen does.
class GameRig::Screen final : public Entity {
public:
    explicit Screen(GameRig& rig) : mRig(rig) {}

    // Attached to the render service's scene, so that service must exist before the screen is
    // added.
    Group content{&live<RenderService>().scene()};

private:
    void onTick(double /*dt*/) override { live<InputService>().poll(); }

    // The type is recorded before the listener runs, so a listener already finds its own message
    // counted.
    void onMessage(Message& message) override
    {
        mRig.messages.push_back(message.type);
        if (mRig.onMessage)
            mRig.onMessage(message);
    }

    GameRig& mRig;
};

GameRig::GameRig() : GameRig(Options{}) {}

GameRig::GameRig(const Options& options) : Device(deviceOf(options))
{
    Entity& root = loop.root();
    root.add<RenderService>().init([] {});
    root.add<SoundManager>().system().throttleThreshold = 0;
    auto& input = root.add<InputService>();
    input.secondaryButtonEnabled = true;

    auto& screen = root.add<Screen>(*this);
    mGame = &screen.add<Game>(screen.content, options.views ? *options.views : mBlind);
    mGame->subscribe(screen);
    input.subscribe(*mGame);

    if (options.listening)
        loadSounds();
}

void GameRig::loadSounds()
{
    std::vector<ResourceId> sounds = assetRegistry().ids();
    std::erase_if(sounds, [](ResourceId id) { return !assetRegistry().isSound(id); });
    assetRegistry().request(sounds);
    runUntil([&] { return assetRegistry().areLoaded(sounds); });
}

void GameRig::setUp(LevelData level, int seed)
{
    // Forgets the previous attempt first, so that messages sent while the new level is being built
    // are kept.
    messages.clear();
    device.sounds.clear();
    mGame->levelId = level.meta.id;
    mGame->assets = GameAssets(level.meta.id);
    mGame->seed = seed;
    // Comes last, because the level is moved away here and its id is needed above.
    mGame->setLevelData(std::move(level));
}

void GameRig::beginPlay()
{
    mGame->inputEnabled = true;
    mGame->resume();
}

void GameRig::play(LevelData level, int seed)
{
    setUp(std::move(level), seed);
    runUntil([this] { return mGame->isGapIdle; });
    beginPlay();
    tick();
}

// Tests before it ticks, so a condition that already holds costs no tick and gives 0.
int GameRig::runUntil(const std::function<bool()>& isDone)
{
    int numTicks = 0;
    for (; !isDone(); ++numTicks) {
        if (numTicks == MAX_TICKS_TO_WAIT)
            throw Error("waited in vain, on this board:" + (mGame->world ? board() : ""));
        tick();
    }
    return numTicks;
}

// Waits for one more message than there are now, so an earlier one of the same type does not end
// the wait.
int GameRig::runUntilMessage(int type)
{
    const int numBefore = countMessages(type);
    return runUntil([&] { return countMessages(type) > numBefore; });
}

void GameRig::runUntilReady()
{
    // One tick in any case, for the end test of an impact that has just happened.
    tick();
    // A level that is over also ends the wait, so a caller that goes on to shoot needs a level
    // that is still undecided.
    runUntil([this] {
        return mGame->gamePhase == GamePhase::Over ||
               (mGame->inputEnabled && !mGame->isCannonAnimRunning && cannon().currentBubble);
    });
}

void GameRig::settle()
{
    runUntilReady();
    runUntil([this] { return world().countBubblesToSolve() == 0 && mGame->isGapIdle; });
}

void GameRig::press(Vec2 pixel, PointerButton button)
{
    device.press(pixel, button);
    tick();
}

void GameRig::moveTo(Vec2 pixel)
{
    device.move(pixel);
    tick();
}

void GameRig::release(Vec2 pixel, PointerButton button)
{
    device.release(pixel, button);
    tick();
}

void GameRig::tap(Vec2 pixel, PointerButton button)
{
    // The press does not tick by itself, so press and release arrive within the same tick.
    device.press(pixel, button);
    release(pixel, button);
}

// The colour is kept in two places, the bubble and the game, and both must change together.
void GameRig::load(int color)
{
    cannon().currentBubble->code = color;
    mGame->currentBulletType = color;
}

Point GameRig::shootAt(Vec2 point, int color)
{
    runUntilReady();
    load(color);
    // Taken before firing, because the cannon may hold another bubble by the time this one snaps.
    const Bo& shot = *cannon().currentBubble;
    fireAt(point);
    // The row of the shot turns from negative to its real value when it snaps.
    runUntil([&] { return shot.cell.y >= 0; });
    return shot.cell;
}

// Skips the flight: the shot is fired, put at the cell's centre and reported as an impact by hand.
// It throws if the game snaps it into another cell.
Bo& GameRig::placeShot(Point cell, int color)
{
    runUntilReady();
    load(color);
    Bo& shot = *cannon().currentBubble;
    require(mGame->shoot(), "the game refuses the shot");

    // Any occupied neighbour will do as the contact; the last one found is used, and it stays null
    // if there is none.
    Bo* contact = nullptr;
    for (Bo* neighbor : neighborsOf(world().grid, cell))
        contact = neighbor ? neighbor : contact;
    // A little low, so that no cell of the row above is nearer than a diameter.
    shot.position = World::getCellCenter(cell) + Vec2(0, 0.01);
    mGame->onBulletImpact(shot, contact);
    require(shot.cell == cell, "the shot cannot snap there");
    return shot;
}

int GameRig::countMessages(int type) const
{
    return static_cast<int>(std::ranges::count(messages, type));
}

std::vector<std::string> GameRig::reports()
{
    std::vector<std::string> found;
    for (const std::string& file : device.files().list("reports"))
        found.push_back(device.files().read(file).value());
    return found;
}

} // namespace plinkaroo
