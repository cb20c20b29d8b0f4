#pragma once

#include "board/LevelData.h"
#include "engine/scenes/ScreenManager.h"
#include "scene/AllScenes.h"
#include "scene/GameScreens.h"
#include "support/Device.h"
#include "support/ScriptedExtension.h"

namespace plinkaroo {

class Game;
class LevelMap;
class MapControl;
class Widget;

/// The real game on a headless device, played by pointer and keys alone:
///
///     WholeGame game({.level = 7});
///     game.tapLevel(7);
///     game.winLevel();
///     game.tap(btn::OK);
///
/// A verb first waits until a player could do it, and throws an Error when that takes too long.
class WholeGame {
public:
    static constexpr Point PORTRAIT{540, 960};
    static constexpr Point LANDSCAPE{960, 540};

    struct Setup {
        /// The highest unlocked level of the saved game; 0 for a new installation.
        int level = 0;
        /// On each level below that.
        int stars = 2;
        /// The highest level has them too, and the end of the game has been celebrated.
        bool allPassed = false;
        /// Every level is quickLevel(), and not the shipped one.
        bool quickLevels = true;
        bool phone = false;
        /// Decides which princess plays.
        GpuProfile gpuProfile = GpuProfile::Standard;
        Point window = PORTRAIT;
        std::string language = "en";
        std::uint32_t seed = 1;
        /// For screenshots, see HeadlessPlatform.
        bool rendering = false;
        /// An uncaught error leads to the crash page, as it does for a player, and not out of a verb.
        bool crashPage = false;
        /// Has the last word on the platform.
        std::function<void(HeadlessPlatform::Options&)> adjustPlatform;
    };

    /// Starts the program, and returns with the loading screen up.
    explicit WholeGame(Setup setup);

    /// Kills the program, and starts it again on the same files.
    void relaunch();

    /// One move decides it: at the red bubbles it wins three stars, at the licorice it loses.
    static LevelData quickLevel();
    /// Until the next launch, every level is this one.
    static void useLevel(const LevelData& level);

    // What can be seen

    Device& device() { return *mDevice; }
    HeadlessPlatform& host() { return mDevice->host; }
    ScriptedExtension extension;

    static Scene& top() { return *live<ScreenManager>().top(); }
    /// It is the topmost scene, and running.
    template <typename T>
    static bool isAt()
    {
        return top().type() == T::ENTITY_TYPE && top().isRunning();
    }
    /// A button or toggle of the topmost scene.
    static Widget& widget(std::string_view name);
    /// The texts in the topmost scene's text fields.
    static std::vector<std::string> texts();
    /// The level's rules and state; the game screen must have been shown.
    static Game& play();
    /// The map screen must be shown.
    static LevelMap& map();
    static MapControl& node(int level);
    /// "prev" or "next".
    static MapControl& arrow(std::string_view name);
    /// The loudness of an asset that is playing, or nothing.
    std::optional<double> gainOf(ResourceId sound);

    // Waiting

    void frames(int count) { mDevice->frames(count); }
    void wait(double seconds) { mDevice->seconds(seconds); }
    /// Gives the seconds that it took.
    double waitUntil(const std::function<bool()>& isDone, const std::string& what);

    /// Until isAt<T>(); and until its opening has begun.
    template <typename T>
    T& waitFor()
    {
        waitUntil(isAt<T>, std::string(T::ENTITY_NAME));
        return static_cast<T&>(top());
    }
    template <typename T>
    T& waitForOpening()
    {
        waitUntil([] { return top().type() == T::ENTITY_TYPE; }, std::string(T::ENTITY_NAME));
        return static_cast<T&>(top());
    }
    /// Until the level can be played. It lets the objective pass, and answers a tutorial.
    void waitForPlay();

    // Pointer and keys

    /// Each takes a frame.
    void press(Vec2 at, PointerButton button = PointerButton::Primary);
    void release(Vec2 at, PointerButton button = PointerButton::Primary);
    void back();

    void tapAt(Vec2 at);
    /// Comes to rest before it lets go, so that nothing is flung.
    void drag(Vec2 from, Vec2 to);

    /// Waits for the topmost scene's widget of that name, and gives its centre.
    Vec2 reach(std::string_view name);
    /// Returns once the widget has reported.
    void tap(std::string_view name);

    /// Waits for the map's input, and drags a node or an arrow into view. Gives its centre. Where the map
    /// closes and opens anew meanwhile, that of the same name on the new map.
    Vec2 reach(const MapControl& control);
    void tapLevel(int level);
    void tapArrow(std::string_view name);

    /// Fires one shot, at the best match that it can find or at none, and returns at once.
    void shootWell();
    void shootBadly();
    /// Both play on until the result dialog is running. A level that is lost is tried again.
    void winLevel();
    void loseLevel();

private:
    void writeSavedGame();
    void launch();
    void shoot(bool well);
    bool playToTheEnd(bool well);

    Setup mSetup;
    std::shared_ptr<FileStore> mFiles = std::make_shared<MemoryFileStore>();
    GameScreens mScreens;
    std::optional<Device> mDevice;
};

} // namespace plinkaroo
