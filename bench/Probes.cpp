#include "Probes.h"

#include "Gauges.h"
#include "app/GameWindow.h"
#include "app/SaveGame.h"
#include "board/LevelBytes.h"
#include "board/StageInfo.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/graphics/GlGpu.h"
#include "engine/platform/SdlPlatform.h"
#include "game/Game.h"
#include "game/world/World.h"
#include "generated/Resources.h"
#include "support/AllocationCounter.h"
#include "support/WholeGame.h"
#include "workshop/bot/Bot.h"

#include <chrono>
#include <map>
#include <numeric>

namespace plinkaroo {
namespace {

/// The one with the most bubbles.
int heaviestLevel()
{
    const Device device;
    LevelBytes::setLevelFile(inflateBytes(assetRegistry().data(res::LEVELS)));
    std::vector<int> levels(LevelBytes::numLevels);
    std::iota(levels.begin(), levels.end(), 1);
    return std::ranges::max(levels, {}, [](int level) {
        return std::ranges::count(LevelBytes::getData(level).grid, false, &BubbleDef::isEmpty);
    });
}

/// The whole game in a real window, of 1920 x 1080 unless told, with the real mixer, on a clock that never
/// waits.
class Session {
public:
    explicit Session(int savedLevel, Point window = FULL_HD)
        : mWindow({.title = "Benchmark",
                   .dataFolder = "plinkaroo",
                   .minimumSize = window,
                   .preferredSize = window}),
          game({.level = savedLevel,
                .quickLevels = false,
                .window = window,
                .rendering = true,
                .adjustPlatform = [this](HeadlessPlatform::Options& options) {
                    options.borrowedGpu = mWindow.gpu();
                    options.openAudio = [this] { return openMixer(); };
                }})
    {}

    /// Lets the bot play the level that is about to start, up to its result dialog. `runFrame` gets each
    /// frame to run, and to measure as it likes.
    template <typename Runner>
    void playLevel(Runner runFrame)
    {
        game.waitForPlay();
        Bot bot(CAREFUL);
        while (WholeGame::isAt<ScreenGame>()) {
            bot.act(WholeGame::play(), game.host());
            runFrame([this] { game.frames(1); });
            mMixer->mix(OpenAlDevice::LOOPBACK_RATE / TimeBase::TICK_RATE);
        }
        game.waitUntil(
            [] { return WholeGame::isAt<DialogLevelPass>() || WholeGame::isAt<DialogLevelFail>(); },
            "the result");
    }

    /// Has the loader wait that long before it comes to each texture, as on a slow device.
    void slowLoader(std::chrono::milliseconds perTexture)
    {
        // The window's GPU is always one of OpenGL.
        static_cast<GlGpu&>(*mWindow.gpu()).slowLoader(perTexture);
    }

    /// Draws every frame until a scene is running, and gives the longest.
    /// Whether the GPU keeps pictures of DXT5 blocks as they are.
    bool takesDxt5() { return dynamic_cast<GlGpu&>(*mWindow.gpu()).takesDxt5(); }

    template <typename T>
    double longestFrameUntil()
    {
        double longest = 0;
        game.host().drawing = true;
        while (!WholeGame::isAt<T>())
            longest = std::max(longest, millisecondsOf([this] { game.frames(1); }));
        game.host().drawing = false;
        return longest;
    }

private:
    std::unique_ptr<AudioDevice> openMixer()
    {
        auto mixer = OpenAlDevice::openLoopback();
        mMixer = mixer.get();
        return mixer;
    }

    SdlPlatform mWindow;
    OpenAlDevice* mMixer = nullptr;

public:
    WholeGame game;
};

void probeTicks()
{
    const int level = heaviestLevel();
    Session session(level);
    session.game.tapLevel(level);

    std::vector<double> times;
    std::int64_t numAllocations = 0;
    session.playLevel([&](const auto& frame) {
        const Game& game = WholeGame::play();
        // From the moment that a shot lands until its last bubble has gone, the game is neither.
        const auto isAimingOrInFlight = [&] {
            return game.gamePhase == GamePhase::Playing && game.world->countBubblesToSolve() == 0;
        };
        const bool wasQuiet = isAimingOrInFlight();
        const int numSnapped = game.numStandardBubblesTotal;

        double time = 0;
        const std::int64_t count =
            countAllocations([&] { time = millisecondsOf(frame, CLOCK_THREAD_CPUTIME_ID); });
        if (wasQuiet && isAimingOrInFlight() && game.numStandardBubblesTotal == numSnapped)
            numAllocations += count;
        if (WholeGame::isAt<ScreenGame>())
            times.push_back(time);
    });

    report("level", level);
    report("tickMs", std::reduce(times.begin(), times.end()) / static_cast<double>(times.size()));
    report("longestTickMs", std::ranges::max(times));
    report("allocations", static_cast<double>(numAllocations));
}

/// Every frame is drawn, as a player sees them: a frame draws only what has changed since the one before.
void probeFrames(Point window)
{
    const int level = heaviestLevel();
    Session session(level, window);
    session.game.tapLevel(level);

    std::vector<double> times;
    double cpuTime = 0;
    session.game.host().drawing = true;
    session.playLevel([&](const auto& frame) {
        double time = 0;
        // Of every thread, as the bare window's: a software renderer draws in threads of its own.
        cpuTime += millisecondsOf([&] { time = millisecondsOf(frame); }, CLOCK_PROCESS_CPUTIME_ID);
        times.push_back(time);
    });
    report("frameMs", median(times));
    report("frameCpuMs", cpuTime / static_cast<double>(times.size()));
}

void probeChanges()
{
    const int level = heaviestLevel();
    Session session(level);
    WholeGame& game = session.game;

    double stageChange = 0;
    for (const char* arrow : {"prev", "next"}) {
        game.tapArrow(arrow);
        stageChange = std::max(stageChange, session.longestFrameUntil<OverlayNewStage>());
    }
    game.tapLevel(level);
    report("levelStartMs", session.longestFrameUntil<OverlayLevelObjective>());
    report("stageChangeMs", stageChange);
}

/// A level start where the loader is 30 ms slow to come to each texture.
void probeSlowStart()
{
    constexpr std::chrono::milliseconds SLOWNESS{30};
    const int level = heaviestLevel();
    Session session(level);
    session.slowLoader(SLOWNESS);
    session.game.tapLevel(level);
    report("levelStartMs", session.longestFrameUntil<OverlayLevelObjective>());
}

/// Plays on from level 1, as a player would, and looks at a frame now and then.
void probeMemory()
{
    constexpr int DRAW_EVERY = 2000;
    constexpr int FIRST_READING = 10;
    constexpr int LAST_READING = 200;

    Session session(0);
    WholeGame& game = session.game;
    // What a texture that has gone still holds of the renderer's memory, a drawn frame would free.
    game.host().skippedFramesFree = true;
    int count = 0;
    const auto runFrame = [&](const auto& frame) {
        game.host().drawing = ++count % DRAW_EVERY == 0;
        frame();
    };
    // As a player sees it: drawing is what uploads a picture and lets its unpacked pixels go.
    const auto lookAtTheMap = [&] {
        game.host().drawing = true;
        game.frames(TimeBase::TICK_RATE / 2);
        game.host().drawing = false;
    };

    for (int played = 1; played <= LAST_READING; ++played) {
        session.playLevel(runFrame);
        game.extension.calls.clear();
        const bool passed = WholeGame::isAt<DialogLevelPass>();
        // The first result fades away on screen, as the dialog drawn into a layer of its own.
        const int result = WholeGame::top().type();
        game.host().drawing = played == 1;
        game.tap(btn::OK);
        game.waitUntil([&] { return WholeGame::top().type() != result; }, "the result to close");
        game.host().drawing = false;
        if (passed) {
            game.waitForOpening<ScreenMap>();
            lookAtTheMap();
        }
        if (passed && StageInfo::levelToNode(SaveGame::level) == 0) {
            game.waitFor<DialogStageComplete>();
            game.tap(btn::OK);
            game.waitFor<OverlayNewStage>();
            lookAtTheMap();
            game.tapLevel(SaveGame::level);
        }
        if (played == FIRST_READING)
            report("earlyPeakMb", peakMegabytes());
    }
    report("peakMb", peakMegabytes());
    report("takesDxt5", session.takesDxt5() ? 1 : 0);
}

/// The game as main() starts it, in real time.
struct RealStart {
    RealStart()
    {
        application.assetRegistry.adopt(std::move(pictures));
        window.setIcon(application.assetRegistry.data(res::ICON));
        Plinkaroo::run(screens);
        while (!live<ScreenManager>().top())
            application.frame();
    }

    EarlyPictures pictures{embeddedPack()};
    SdlPlatform window{GAME_WINDOW};
    GameScreens screens;
    Runtime application{window, embeddedPack()};
};

void probeStart()
{
    const RealStart start;
    report("firstFrameAt", milliseconds());
}

void probeIdling()
{
    constexpr double WATCH_MS = 3000;
    RealStart start;
    while (!WholeGame::isAt<ScreenGame>() && !WholeGame::isAt<ScreenMap>() &&
           !WholeGame::isAt<DialogTutorial>()) {
        // Another window may hold the focus, which would stop the game's clock, and the loading screen's.
        if (!timeBase().isRunning())
            start.application.events.emit({Event::Activated});
        start.application.frame();
    }

    for (const auto& [name, event] :
         {std::pair("unfocusedPercent", Event::Deactivated), {"minimisedPercent", Event::Sleep}}) {
        start.application.events.emit({event});
        const double from = milliseconds();
        const double cpu = millisecondsOf(
            [&] {
                while (milliseconds() < from + WATCH_MS)
                    start.application.frame();
            },
            CLOCK_PROCESS_CPUTIME_ID);
        report(name, 100 * cpu / (milliseconds() - from));
    }
}

} // namespace

void runProbe(std::string_view name, std::span<char* const> arguments)
{
    if (name == "frames" && arguments.size() == 2) {
        probeFrames({std::stoi(arguments[0]), std::stoi(arguments[1])});
        return;
    }
    static const std::map<std::string_view, void (*)()> PROBES{
        {"ticks", probeTicks}, {"changes", probeChanges}, {"memory", probeMemory},
        {"start", probeStart}, {"idling", probeIdling},   {"slowStart", probeSlowStart}};
    PROBES.at(name)();
}

} // namespace plinkaroo
