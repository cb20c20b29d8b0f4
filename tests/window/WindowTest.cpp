/*
 * Runs the built program in a process of its own and judges it from outside: by its window's
 * picture, exit code, error output and the files in its data folder. The fixture draws the
 * expected scenes in this process, hangs them in a gallery by name, and then waits until the
 * window shows the scene of a given name. The study methods set mRecord, mNode and mExitButton,
 * which writing the record and clicking depend on, so studying comes first. Decoding a record
 * fills the static SaveGame of this process, from which later steps read.
 */
#include "app/SaveGame.h"
#include "app/crash/CrashInfo.h"
#include "engine/core/Random.h"
#include "map/MapControl.h"
#include "support/WholeGame.h"
#include "window/FirstLevelPlayer.h"
#include "window/Installation.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <csignal>

namespace plinkaroo {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

/// Notices the first file that is made or changed in a folder from now on.
class WriteWatch {
public:
    explicit WriteWatch(const std::filesystem::path& folder)
    {
        // When inotify_init1 fails it leaves -1 as the descriptor, which inotify_add_watch refuses
        // in turn, so this one check covers both calls.
        require(::inotify_add_watch(mEvents.fd, folder.c_str(), IN_CREATE | IN_MODIFY) >= 0,
                "cannot watch the folder");
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;
    ~WriteWatch() { ::close(mEvents.fd); }

    /// Returns the moment that it happens.
    bool happensWithin(std::chrono::milliseconds time)
    {
        // The events are never read from the queue, so after the first one each later call returns
        // true at once.
        return ::poll(&mEvents, 1, static_cast<int>(time.count())) > 0;
    }

private:
    pollfd mEvents{::inotify_init1(IN_CLOEXEC), POLLIN, 0};
};

/// A notice: mostly white, with a line of text in it.
bool showsDarkTextOnWhite(const Image& view)
{
    // Of 10,000 pixels more than 7,000 must be white and more than 100 dark. An empty picture
    // fails, as 0 is not above 0.
    constexpr double MIN_WHITE = 0.7;
    constexpr double MIN_DARK = 0.01;
    // Asks the same of each of the three low bytes, so a strong colour with one byte at 255 and
    // two at 0 counts as neither white nor dark. The fourth byte is ignored.
    const auto isGrey = [](std::uint32_t pixel, auto isLevel) {
        return isLevel(pixel & 0xFFU) && isLevel((pixel >> 8U) & 0xFFU) && isLevel((pixel >> 16U) & 0xFFU);
    };
    const auto numPixels = [&](auto isLevel) {
        return static_cast<double>(
            std::ranges::count_if(view.pixels, [&](std::uint32_t pixel) { return isGrey(pixel, isLevel); }));
    };
    const double size = static_cast<double>(view.pixels.size());
    return numPixels([](std::uint32_t level) { return level > 240; }) > MIN_WHITE * size &&
           numPixels([](std::uint32_t level) { return level < 64; }) > MIN_DARK * size;
}

class RealProgram : public testing::Test, protected Installation {
protected:
    static constexpr int LEVEL_REACHED = 7;

    /// Hangs the map of a saved game in the gallery, in both shapes of the window.
    void studyMap(const std::string& name, int level, int stars)
    {
        WholeGame game({.level = level, .stars = stars, .window = PORTRAIT, .rendering = true});
        game.waitFor<ScreenMap>();
        // Taken before the resize, so the point holds only while the window is in portrait.
        mNode = game.node(level).art().centerInWindow();
        gallery.add(name, photograph(game));
        game.host().resize(LANDSCAPE);
        gallery.add(name, photograph(game));
        mRecord = SaveGame::encode();
    }

    void studyCrashPage()
    {
        const Device device({.rendering = true});
        for (const Point& window : {PORTRAIT, LANDSCAPE})
            gallery.add("crash page", CrashInfo().draw(window));
        const PackEntry& button = assetRegistry().entry(res::EXIT);
        // Reckoned from the right edge of LANDSCAPE, so the window must have that shape before
        // this point is clicked.
        mExitButton = {LANDSCAPE.x - button.width, button.height};
    }

    void startOnTheMap()
    {
        studyMap("map", LEVEL_REACHED, 2);
        // The record has to be in place before the start, or the program would come up as for a
        // new player.
        writeRecord(mRecord);
        start();
        waitFor("map");
    }

    /// The map shows a moment before it takes input, so this clicks until the level's start has effect.
    void startLevelUntil(const std::function<bool()>& hasEffect, const std::string& what)
    {
        // The click goes to a portrait point, so the window must not have been resized yet. The
        // condition may block for a while, as the save watch does, and then the next click waits
        // for it.
        const auto tryOnce = [&] {
            checkAlive();
            desktop.click(mNode);
            return hasEffect();
        };
        waitUntil(tryOnce, what);
    }

    // Needs the program on the map, in portrait, with saving already made impossible. Starting the
    // level brings on the save. The resize has to wait until the crash page is up, since mNode is
    // a portrait point and mExitButton a landscape one. Afterwards the record must equal, byte for
    // byte, the one written before the start.
    void expectCrashPageAtTheNextSave()
    {
        studyCrashPage();
        startLevelUntil([this] { return scene() == "crash page"; }, "the crash page");
        desktop.resize(LANDSCAPE);
        waitFor("crash page");
        desktop.click(mExitButton);
        EXPECT_EQ(program().waitForEnd(), EXIT_SUCCESS);
        EXPECT_EQ(readRecord(), mRecord);
    }

    // The level is read after decode, which puts the record into the static SaveGame; callers can
    // go on to read the stars from there.
    void expectFirstLevelPassed() const
    {
        EXPECT_TRUE(SaveGame::decode(readRecord()));
        EXPECT_EQ(SaveGame::level, 2);
    }

    void killWithin(std::chrono::microseconds time)
    {
        // Sleeps for a random share of the time, so that repeated runs strike at different points
        // of the program's work.
        std::this_thread::sleep_for(time * mChance.real());
        program().signal(SIGKILL);
        // A process ended by a signal is reported as minus its number, here -9, so this also fails
        // if the program ended by itself before the kill.
        EXPECT_EQ(program().waitForEnd(), -SIGKILL);
    }

    /// Waits for a spell in which the window's picture stays as it is.
    void waitForStillness()
    {
        Image last;
        Clock::time_point lastChange;
        const auto isStill = [&] {
            // The exchange stores the new picture and hands back the one before it. The first look
            // is compared with an empty picture, which sets lastChange to now, so the full second
            // is counted from there.
            if (const Image view = desktop.look(); view.pixels != std::exchange(last, view).pixels)
                lastChange = Clock::now();
            return Clock::now() - lastChange > 1s;
        };
        waitUntil(isStill, "a pause");
    }

    /// Of the last map studied: its saved game, and its highest level's node in portrait.
    std::string mRecord;
    Vec2 mNode;
    Vec2 mExitButton;
    Random mChance{std::random_device()()};
};

TEST_F(RealProgram, ANewPlayerPassesTheFirstLevelWithSoundAndFindsItPassedOnTheMap)
{
    FirstLevelPlayer player(*this);
    start();
    player.playToAPass();
    desktop.resize(LANDSCAPE);
    waitFor(FirstLevelPlayer::PASS);
    program().signal(SIGTERM);

    EXPECT_EQ(program().waitForEnd(), EXIT_SUCCESS);
    EXPECT_THAT(program().errors(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "reports"));
    EXPECT_GT(loudness(), 0.005);
    expectFirstLevelPassed();

    // The stars come from the record just decoded, so expectFirstLevelPassed has to run before
    // this. The second map, at level 1 without stars, is in the gallery so that a lost pass would
    // be recognised as such.
    studyMap("map with the pass", 2, SaveGame::stars[1]);
    studyMap("map without it", 1, 0);
    start();
    waitFor("map with the pass");
}

TEST_F(RealProgram, WhereTheGpuGivesNoContextToASecondThreadItPassesTheFirstLevelAsAnywhere)
{
    // Each scene is known by its picture, which must be the one drawn where the loader has its context.
    FirstLevelPlayer player(*this);
    preload(REFUSED_LOADER_CONTEXT);
    start();
    player.playToAPass();
    program().signal(SIGTERM);

    EXPECT_EQ(program().waitForEnd(), EXIT_SUCCESS);
    EXPECT_THAT(program().errors(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "reports"));
    expectFirstLevelPassed();
}

TEST_F(RealProgram, KilledAsThePassAppearsItKeepsThePass)
{
    FirstLevelPlayer player(*this);
    start();
    player.playToAPass();
    // The kill follows the sight of the pass by 5 ms at most, so the program cannot put off its
    // save until later.
    killWithin(5ms);
    expectFirstLevelPassed();
}

TEST_F(RealProgram, KilledInTheMiddleOfASaveItKeepsAWholeRecordAndStartsAgain)
{
    startOnTheMap();
    // Made once the map is up, so that files written during the start do not count as the save.
    WriteWatch save(dataFolder());
    startLevelUntil([&] { return save.happensWithin(5s); }, "the save");
    // The watch reports the first write at once, so a kill within 1 ms of it falls close to the
    // beginning of the save.
    killWithin(1ms);
    EXPECT_EQ(readRecord(), mRecord);

    start();
    waitFor("map");
}

TEST_F(RealProgram, OnAFullDiskItShowsTheCrashPageAndKeepsTheEarlierSave)
{
    startOnTheMap();
    // Half the record's size, rounded down, is too little for a whole save: a record of 301 bytes
    // gives a limit of 150.
    program().limitFileSize(static_cast<int>(mRecord.size()) / 2);
    expectCrashPageAtTheNextSave();
}

TEST_F(RealProgram, OnAReadOnlyDiskItShowsTheCrashPageAndKeepsTheEarlierSave)
{
    using std::filesystem::perms;
    startOnTheMap();
    // Without the owner's write bit no file can be made, renamed or removed in the folder, while
    // reading still works.
    std::filesystem::permissions(dataFolder(), perms::owner_read | perms::owner_exec);
    expectCrashPageAtTheNextSave();
    // What is in the folder cannot be deleted until it is writable again.
    std::filesystem::permissions(dataFolder(), perms::owner_all);
}

TEST_F(RealProgram, ASecondCopyOnlySaysThatTheGameIsOpenAndAfterAKillTheNextStartPlaysAndSaves)
{
    startOnTheMap();
    {
        WriteWatch watch(dataFolder());
        const std::unique_ptr<Process> second = startAnother();
        std::optional<Image> notice;
        waitUntil([&] { return (notice = desktop.lookAtWindowOf(*second)).has_value(); }, "the notice");
        EXPECT_TRUE(showsDarkTextOnWhite(*notice));
        EXPECT_EQ(second->waitForEnd(), EXIT_SUCCESS);
        EXPECT_THAT(second->errors(), IsEmpty());
        // The second copy has ended, so whatever it wrote is already in the queue and a look
        // without waiting is enough. The first copy, idle on the map, must not have written
        // either.
        EXPECT_FALSE(watch.happensWithin(0ms));
    }
    EXPECT_EQ(readRecord(), mRecord);

    // A kill gives the program no chance to tidy up, yet the next start must not mistake what is
    // left for an open game.
    killWithin(0ms);
    start();
    waitFor("map");
    WriteWatch save(dataFolder());
    startLevelUntil([&] { return save.happensWithin(5s); }, "the save");
}

TEST_F(RealProgram, AfterASecondCopyHasComeAndGoneTheFirstPassesTheFirstLevelAndKeepsThePass)
{
    FirstLevelPlayer player(*this);
    start();
    // The temporary Process lives to the end of this statement, so it is gone before play begins.
    EXPECT_EQ(startAnother()->waitForEnd(), EXIT_SUCCESS);
    // Which a window manager would give back when the notice closes.
    desktop.setFocus(true);
    player.playToAPass();
    program().signal(SIGTERM);

    EXPECT_EQ(program().waitForEnd(), EXIT_SUCCESS);
    expectFirstLevelPassed();
}

TEST_F(RealProgram, WithoutTheFocusItStandsStillYetRepaintsAResizedWindow)
{
    startOnTheMap();
    desktop.setFocus(false);
    waitForStillness();
    desktop.resize(LANDSCAPE);
    waitFor("map");
    // The resize brings new frames, so stillness is awaited again; a late one would otherwise
    // differ from the paused picture and pass for the map coming to life.
    waitForStillness();

    const Image paused = desktop.look();
    desktop.setFocus(true);
    waitUntil([&] { return desktop.look().pixels != paused.pixels; }, "the map to come to life");
}

TEST_F(RealProgram, WithAPipeAndAFolderAmongItsFilesItStartsAsNewAndAClosedTerminalEndsItInOrder)
{
    namespace fs = std::filesystem;
    const fs::path save = dataFolder() / "plinkaroo.json";
    // The folder occupies the first name for a damaged save, so the pipe has to be moved to the
    // one ending in 2. The call also makes the data folder if need be, which mkfifo would not.
    fs::create_directories(dataFolder() / "plinkaroo.json.damaged");
    // Where earlier releases wrote each save until it was whole.
    fs::create_directories(dataFolder() / "plinkaroo.json.tmp/inside");
    ::mkfifo(save.c_str(), S_IRUSR | S_IWUSR);
    start();
    waitUntil(
        [&] {
            checkAlive();
            // Looks at the path without opening it, since opening a pipe to read blocks until
            // somebody writes to it.
            return fs::symlink_status(save).type() == fs::file_type::regular;
        },
        "a new save");
    program().signal(SIGHUP);

    EXPECT_EQ(program().waitForEnd(), EXIT_SUCCESS);
    EXPECT_THAT(program().errors(), IsEmpty());
    EXPECT_FALSE(fs::exists(dataFolder() / "reports"));
    EXPECT_TRUE(SaveGame::decode(readRecord()));
    EXPECT_EQ(fs::symlink_status(dataFolder() / "plinkaroo.json.damaged2").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::exists(dataFolder() / "plinkaroo.json.tmp/inside"));
}

TEST(RealProgramWithoutADisplay, SaysSoInOneLineAndFails)
{
    const TemporaryFolder home;
    Process program({PLINKAROO_PROGRAM}, {"HOME=" + home.path().string()});
    EXPECT_EQ(program.waitForEnd(), EXIT_FAILURE);
    // The expression must match the whole output, so a second line would fail the test.
    EXPECT_THAT(program.errors(), testing::MatchesRegex("plinkaroo: no display[^\n]*\n"));
}

} // namespace
} // namespace plinkaroo
