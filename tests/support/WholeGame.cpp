/*
 * Plays the real game through pointer and key events on a headless device, and looks into the live
 * scenes to learn when a player could act. launch() builds the device on mFiles, which outlives
 * it, so a saved game carries over to the next start. Above that, the taps wait until their target
 * is ready, and shots wait for canShoot(). Waiting means stepping frames, so game time passes only
 * while a verb runs. Shots are aimed by trying directions on the world's own raycast and counting
 * the bubbles that each would join.
 */
#include "support/WholeGame.h"

#include "app/SaveGame.h"
#include "bake/levels/GridText.h"
#include "bake/levels/LevelFileWriter.h"
#include "board/BubbleGridNeighborIterator.h"
#include "board/LevelBytes.h"
#include "engine/platform/Storage.h"
#include "game/Game.h"
#include "game/shot/GridRaycast.h"
#include "game/world/World.h"
#include "map/LevelMap.h"
#include "map/Waypoint.h"
#include "scene/widgets/Widget.h"
#include "view/TextField.h"

#include <glm/common.hpp>

#include <algorithm>

namespace plinkaroo {
namespace {

// Counted in frames and not in real time, so a slow machine does not run out of patience sooner.
constexpr int MAX_WAIT_FRAMES = 60 * TimeBase::TICK_RATE;
constexpr int MAX_ATTEMPTS = 10;
constexpr double PHONE_DPI = 240;
/// A drag that stands still for this long has no speed left.
constexpr int FRAMES_TO_REST = 20;

// Turns a lookup that found nothing into an Error with the name in it, where a null pointer would
// crash the test.
template <typename T>
T& existing(T* found, std::string_view name)
{
    if (!found)
        throw Error("there is no " + std::string(name));
    return *found;
}

// The screen is asked first, since play() needs a game that exists. A dialog on top also makes
// this false, so nothing is fired beneath it.
bool canShoot()
{
    if (!WholeGame::isAt<ScreenGame>())
        return false;
    const Game& game = WholeGame::play();
    return game.gamePhase == GamePhase::Playing && game.inputEnabled && !game.isCannonAnimRunning &&
           game.numMovesLeft > 0 && game.world->countBubblesToSolve() == 0;
}

/// How many bubbles of the shot's colour it would join.
int sizeOfMatch(World& world, Vec2 direction, int color)
{
    constexpr int MAX_REFLECTIONS = 1;
    GridRaycast& raycast = *world.raycast;
    // The raycast belongs to the world, so both settings are made anew before each prediction and
    // not assumed from an earlier use.
    raycast.reportGrace = raycast.bounceOffTopPlane = false;
    raycast.predictTargetCell({world.cannonRay.p, direction}, MAX_REFLECTIONS);
    if (!raycast.result.firstCollidingBubble)
        return 0;

    // The list is both the result and the queue of a flood fill. It begins with the cell where the
    // shot would come to rest, and grows while the loop walks it, which an index survives and an
    // iterator would not.
    std::vector cells{
        world.findSnapCell(raycast.result.flightPath.back(), raycast.result.firstCollidingBubble)};
    for (size_t i = 0; i < cells.size(); ++i) {
        for (const Bo* bubble : neighborsOf(world.grid, cells[i])) {
            if (bubble && bubble->code == color && std::ranges::count(cells, bubble->cell) == 0)
                cells.push_back(bubble->cell);
        }
    }
    // The landing cell is not a bubble yet, so it is taken off: two joined bubbles of the colour
    // beside it make three cells, and the result is 2.
    return static_cast<int>(cells.size()) - 1;
}

/// The steepest direction with the largest match, or the smallest, that a slip of a degree does not spoil.
Vec2 chooseAim(Game& game, bool well)
{
    constexpr int STRAIGHT_UP = -90;
    constexpr int REACH = 70;
    // The sign turns the search for the smallest match into one for the largest merit, so both
    // cases share the same maximum.
    const auto meritAt = [&](int degrees) {
        return (well ? 1 : -1) * sizeOfMatch(*game.world, directionAt(degrees), game.currentBulletType);
    };
    // The worst of three neighbouring degrees counts. Matches of 0, 3 and 3 are worth 0 to a good
    // shot; to a bad one they are worth -3, as a slip could make the match.
    const auto sureMeritAt = [&](int degrees) {
        return std::min({meritAt(degrees - 1), meritAt(degrees), meritAt(degrees + 1)});
    };

    // The order breaks ties: -90, -91, -89, -92, -88 and so on. The maximum is the first of
    // equals, so the steepest angle wins.
    std::vector<int> angles;
    for (int tilt = 0; tilt <= REACH; ++tilt)
        angles.insert(angles.end(), {STRAIGHT_UP - tilt, STRAIGHT_UP + tilt});
    return directionAt(std::ranges::max(angles, {}, sureMeritAt));
}

} // namespace

// Starting ------------------------------------------------------------------------------------------

WholeGame::WholeGame(Setup setup) : mSetup(std::move(setup))
{
    if (mSetup.level > 0)
        writeSavedGame();
    launch();
}

// Fills the game's own static state and encodes that. launch() resets the state afterwards, so the
// game can get these values from the files alone.
void WholeGame::writeSavedGame()
{
    SaveGame::defaults();
    SaveGame::firstRun = false;
    SaveGame::level = mSetup.level;
    SaveGame::gameOver = mSetup.allPassed;
    // Levels count from 1, so entry 0 is skipped. With level 7, entries 1 to 6 get stars, and
    // entry 7 too when all are passed. Level 1 not yet passed fills none.
    std::fill_n(SaveGame::stars.begin() + 1, mSetup.level - (mSetup.allPassed ? 0 : 1), mSetup.stars);

    Storage storage(*mFiles, SaveGame::KEY);
    storage.set(SaveGame::KEY, SaveGame::encode());
    storage.flush();
}

void WholeGame::relaunch()
{
    // The emplace in launch() would end the old device too, but only after SaveGame had been
    // reset. Here the old game is gone first.
    mDevice.reset();
    launch();
}

void WholeGame::launch()
{
    // A new process knows nothing but the files.
    SaveGame::defaults();

    DeviceInfo info{.isMobile = mSetup.phone, .language = mSetup.language, .gpuProfile = mSetup.gpuProfile};
    if (mSetup.phone)
        info.dpi = PHONE_DPI;
    HeadlessPlatform::Options options{.device = info,
                                      .windowSize = mSetup.window,
                                      .seed = mSetup.seed,
                                      .rendering = mSetup.rendering,
                                      .files = mFiles};
    // Comes after all other options are set, so it can replace any of them, and before they are
    // moved into the device.
    if (mSetup.adjustPlatform)
        mSetup.adjustPlatform(options);
    mDevice.emplace(std::move(options));
    host().drawing = false;

    Plinkaroo::run(mScreens, &extension);
    if (!mSetup.crashPage)
        runtime().onUncaughtError = nullptr;
    // top() dereferences the topmost scene, so neither it nor isAt() may be used until there is
    // one.
    waitUntil([] { return live<ScreenManager>().top() != nullptr; }, "the first screen");
    if (mSetup.quickLevels)
        useLevel(quickLevel());
}

// A single row with six bubbles of the only colour and five licorice pieces, so a good shot has a
// match to find and a bad one has a place without any.
LevelData WholeGame::quickLevel()
{
    const Objective objective{
        .levelObjective = LevelObjective::ClearBubbles, .scoreStars = {10, 20, 30}, .numMoves = 1};
    return {
        {.theme = "bg1", .objective = objective, .layout = {.colors = {BubbleCode::COLOR1}, .manual = true}},
        readGrid("R R R R R R # # # # #")};
}

// The file holds the same level once for each level number, so it does not matter which node is
// tapped.
void WholeGame::useLevel(const LevelData& level)
{
    LevelBytes::setLevelFile(writeLevelFile(std::vector(SaveGame::NUM_LEVELS, level)));
}

// What can be seen ----------------------------------------------------------------------------------

Widget& WholeGame::widget(std::string_view name)
{
    return existing(top().findChild<Widget>(name), name);
}

std::vector<std::string> WholeGame::texts()
{
    std::vector<std::string> found;
    top().forEachChild<TextField>([&](const TextField& field) { found.push_back(field.text()); });
    return found;
}

Game& WholeGame::play()
{
    return live<Game>();
}

// Searches all that the manager holds and not just the topmost scene, so the map is found beneath
// a dialog too.
LevelMap& WholeGame::map()
{
    return existing(
        existing(live<ScreenManager>().findChild<ScreenMap>(), "map screen").findChild<LevelMap>(), "map");
}

MapControl& WholeGame::node(int level)
{
    return existing(map().findChild<Waypoint>(Waypoint::nameOf(level)), Waypoint::nameOf(level));
}

MapControl& WholeGame::arrow(std::string_view name)
{
    return existing(map().findChild<MapControl>(name), name);
}

// A sound is known by the address of its bytes, which playback shares with the registry. Of
// several that play at once, the first one found counts.
std::optional<double> WholeGame::gainOf(ResourceId sound)
{
    for (const auto& playing : host().sounds) {
        if (!playing->over && playing->file.data() == assetRegistry().data(sound).data())
            return playing->gain;
    }
    return std::nullopt;
}

// Waiting -------------------------------------------------------------------------------------------

double WholeGame::waitUntil(const std::function<bool()>& isDone, const std::string& what)
{
    // Asks before it steps: what is already true costs no frame and gives 0, and what comes true
    // after three frames gives 3 * DT.
    for (int frame = 0; frame < MAX_WAIT_FRAMES; ++frame) {
        if (isDone())
            return frame * TimeBase::DT;
        frames(1);
    }
    // Takes the pointer and not top(), as this may fail before any scene is up.
    const Scene* scene = live<ScreenManager>().top();
    throw Error("waited in vain for " + what + " at " +
                (scene ? demangle(typeid(*scene).name()) : "start-up"));
}

// The tutorial lies over the game screen, so isPlaying stays false until it is answered. Without a
// tutorial the second wait ends at once.
void WholeGame::waitForPlay()
{
    const auto isPlaying = [] { return isAt<ScreenGame>() && play().gamePhase == GamePhase::Playing; };
    waitUntil([&] { return isPlaying() || isAt<DialogTutorial>(); }, "the level to begin");
    if (isAt<DialogTutorial>())
        tap(btn::OK);
    waitUntil(isPlaying, "play");
}

// Pointer and keys ----------------------------------------------------------------------------------

void WholeGame::press(Vec2 at, PointerButton button)
{
    // The frame lets the game see the press before a release can follow.
    host().press(at, button);
    frames(1);
}

void WholeGame::release(Vec2 at, PointerButton button)
{
    host().release(at, button);
    frames(1);
}

void WholeGame::back()
{
    host().pressKey(KEY_BACK);
    frames(1);
}

void WholeGame::tapAt(Vec2 at)
{
    press(at);
    release(at);
}

void WholeGame::drag(Vec2 from, Vec2 to)
{
    press(from);
    host().move(to);
    frames(FRAMES_TO_REST);
    release(to);
}

// The name is looked up in each frame, as the scene or its widget may not be there yet. No frame
// passes between the last look and the centre, so the position is current.
Vec2 WholeGame::reach(std::string_view name)
{
    const auto isReady = [&] {
        const Widget* found = top().findChild<Widget>(name);
        return top().isRunning() && found && found->get_enabled() && !found->isLocked();
    };
    waitUntil(isReady, std::string(name));
    return widget(name).art().centerInWindow();
}

void WholeGame::tap(std::string_view name)
{
    const Vec2 center = reach(name);
    const Widget& tapped = widget(name);
    tapAt(center);
    // Watches the widget itself and not its name, because the tap may bring up another scene with
    // a button of that name.
    waitUntil([&] { return tapped.isLocked(); }, "the report of " + std::string(name));
}

Vec2 WholeGame::reach(const MapControl& control)
{
    constexpr int MAX_DRAGS = 100;
    // The control goes with its map, which may close or open anew while this waits; its name stays.
    const std::string name = control.name;
    const auto find = [&name]() -> const MapControl* {
        return isAt<ScreenMap>() ? map().findChild<MapControl>(name) : nullptr;
    };
    waitUntil(
        [&] {
            const MapControl* found = find();
            return found && found->isEnabled();
        },
        name);

    // The sky is free of nodes and arrows, and the drag is too long to count as a tap.
    const Vec2 sky = windowSize() * Vec2{0.5, 0.25};
    const Vec2 stride = windowSize() / 5.0;
    const Box middle = windowBox().inflated(-stride.x, -stride.y);
    // Infinitely far away, so the first round cannot be mistaken for a map that has stopped
    // moving.
    Vec2 before{INFINITE};
    for (int i = 0; i < MAX_DRAGS; ++i) {
        const Vec2 center = existing(find(), name).art().centerInWindow();
        // A control near the end of the map may never reach the middle. When a drag moves it by
        // less than a pixel, the map goes no further, and the control is taken where it is.
        if (middle.contains(center) || glm::distance(center, before) < 1)
            return center;
        before = center;
        // The sign is taken for each axis: an axis already within the middle gives 0 and is not
        // dragged. In a 540 by 960 window, a control too far right is dragged 108 to the left.
        drag(sky, sky + glm::sign(glm::clamp(center, middle.min(), middle.max()) - center) * stride);
    }
    throw Error("cannot drag " + name + " into view");
}

void WholeGame::tapLevel(int level)
{
    waitFor<ScreenMap>();
    tapAt(reach(node(level)));
}

void WholeGame::tapArrow(std::string_view name)
{
    waitFor<ScreenMap>();
    tapAt(reach(arrow(name)));
}

// Playing -------------------------------------------------------------------------------------------

void WholeGame::shootWell()
{
    shoot(true);
}

void WholeGame::shootBadly()
{
    shoot(false);
}

void WholeGame::shoot(bool well)
{
    constexpr double UNITS_FROM_CANNON = 8;
    waitUntil(canShoot, "the cannon");
    const World& world = *play().world;
    tapAt(world.focalPoint + chooseAim(play(), well) * UNITS_FROM_CANNON * world.zoom);
}

bool WholeGame::playToTheEnd(bool well)
{
    const auto isOver = [] { return isAt<DialogLevelPass>() || isAt<DialogLevelFail>(); };
    waitForPlay();
    while (!isOver()) {
        if (canShoot())
            shoot(well);
        // shoot() returns while the bubble may still fly. This waits until the next shot is
        // possible or the result is up.
        waitUntil([&] { return canShoot() || isOver(); }, "the shot");
    }
    return isAt<DialogLevelPass>();
}

void WholeGame::winLevel()
{
    // A lost attempt is restarted from its dialog. The tenth loss throws, so no eleventh is begun.
    for (int attempt = 1; !playToTheEnd(true); ++attempt) {
        if (attempt == MAX_ATTEMPTS)
            throw Error("cannot win level " + std::to_string(play().levelId));
        tap(btn::OK);
    }
}

void WholeGame::loseLevel()
{
    if (playToTheEnd(false))
        throw Error("won the level without meaning to");
}

} // namespace plinkaroo
