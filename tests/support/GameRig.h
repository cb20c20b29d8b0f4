#pragma once

#include "game/Game.h"
#include "game/cannon/CannonObject.h"
#include "game/world/World.h"
#include "support/BlindPresentation.h"
#include "support/BoardText.h"
#include "support/Device.h"

namespace plinkaroo {

/// A Game on a headless device, with the services that it needs and nothing above it. The rig does what
/// the game screen would, and what a player would. Whatever does not happen in time is an Error.
class GameRig : private Device {
public:
    struct Options {
        HeadlessPlatform::Options device;
        /// Must outlive the rig. Without one, nothing is drawn.
        Presentation* views = nullptr;
        /// Loads the sounds, for countSounds(). Without it the game is mute.
        bool listening = false;
    };

    GameRig();
    explicit GameRig(const Options& options);

    Game& game() const { return *mGame; }
    World& world() const { return *mGame->world; }
    CannonObject& cannon() const { return *world().cannon; }
    std::string board() const { return boardOf(world()); }

    /// Builds an attempt, as it is while the objective shows.
    void setUp(LevelData level, int seed = 1);
    void beginPlay();
    /// Both of those, and then waits until the grid is in place.
    void play(LevelData level, int seed = 1);
    void play(std::string_view picture) { play(levelOf(picture)); }

    void tick(int numTicks = 1) { frames(numTicks); }
    void run(double time) { seconds(time); }
    /// Gives the number of ticks that it took.
    int runUntil(const std::function<bool()>& isDone);
    int runUntilMessage(int type);
    /// Until the next shot can be fired, or the level is decided.
    void runUntilReady();
    /// Until then, and until no bubble is on its way out and the camera stands still.
    void settle();

    /// Where a point of the camera's frame is in the window.
    Vec2 pixelOf(Vec2 point) const { return world().toScreen(point, true); }
    /// Each of these takes one tick.
    void press(Vec2 pixel, PointerButton button = PointerButton::Primary);
    void moveTo(Vec2 pixel);
    void release(Vec2 pixel, PointerButton button = PointerButton::Primary);
    void tap(Vec2 pixel, PointerButton button = PointerButton::Primary);

    /// Gives the bubble in the cannon another colour.
    void load(int color);
    /// Taps a point of the camera's frame, and so leaves the shot in flight.
    void fireAt(Vec2 point) { tap(pixelOf(point)); }
    /// Fires a colour at a point as soon as it can, and runs until the shot has snapped. Gives its cell.
    Point shootAt(Vec2 point, int color);
    /// Fires a colour as soon as it can, and has it snap into a cell at once, reachable or not.
    Bo& placeShot(Point cell, int color);

    /// The game's notifications since the attempt was set up, and a listener for each.
    std::vector<int> messages;
    std::function<void(const Message&)> onMessage;
    int countMessages(int type) const;

    int countSounds(ResourceId id) const { return timesPlayed(id); }
    /// The crash and diagnostic reports on the device, as JSON.
    std::vector<std::string> reports();

    HeadlessPlatform& device = host;

private:
    class Screen;

    void loadSounds();

    BlindPresentation mBlind;
    Game* mGame = nullptr;
};

} // namespace plinkaroo
