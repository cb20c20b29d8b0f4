/*
 * Starts the program under test in a private environment and observes it through its window, its
 * saved game and its recorded sound. The folder mHome ties these together: the environment points
 * the program there for its data and its sound settings, and the other methods read and write the
 * same paths. start() must come before whatever needs program(), which throws while there is none.
 */
#include "window/Installation.h"

#include "app/SaveGame.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/Storage.h"
#include "support/Waiting.h"

#include <fstream>
#include <regex>

namespace plinkaroo {

// On a screen of this size the window opens in PORTRAIT, so no scene is ever laid out for another.
Installation::Installation() : desktop({LANDSCAPE.x, LANDSCAPE.x})
{
    // OpenAL Soft's wave driver writes the sound to a file instead of playing it. The settings
    // must be there before a program starts and reads them.
    std::ofstream(soundSettings()) << "[general]\ndrivers = wave\nsample-type = int16\n"
                                   << "[wave]\nfile = " << recording().string() << '\n';
}

void Installation::start()
{
    // The file's existence tells start() that the sound device is open, so one left by an earlier
    // run would end the wait too soon.
    std::filesystem::remove(recording());
    mProgram.emplace(Process::Words{PLINKAROO_PROGRAM}, environment());

    // The sound device opens last. Until then the program may still be placing its window.
    const auto hasOpened = [this] {
        checkAlive();
        return std::filesystem::exists(recording()) && desktop.adoptWindow("Plinkaroo");
    };
    waitUntil(hasOpened, "the window");
    desktop.resize(PORTRAIT);
}

std::unique_ptr<Process> Installation::startAnother() const
{
    // It shares the display, the saved game and the sound file's path with the first program, and
    // is killed when the caller drops the pointer.
    return std::make_unique<Process>(Process::Words{PLINKAROO_PROGRAM}, environment());
}

Process::Words Installation::environment() const
{
    const std::string home = mHome.path();
    // Process passes on nothing of the tests' own environment, so what the program needs has to be
    // listed. LP_NUM_THREADS=0 makes Mesa's software renderer draw without extra threads.
    Process::Words words{desktop.variable(), "HOME=" + home, "XDG_DATA_HOME=" + home,
                         "ALSOFT_CONF=" + soundSettings().string(), "LP_NUM_THREADS=0"};
    if (!mPreloaded.empty())
        words.push_back("LD_PRELOAD=" + mPreloaded);
    return words;
}

void Installation::checkAlive()
{
    // waitForEnd() returns at once here, with the status that hasEnded() has stored; a negative
    // number is a signal.
    if (program().hasEnded())
        throw Error("the program ended with " + std::to_string(program().waitForEnd()) + ": " +
                    program().errors());
}

void Installation::waitFor(const std::string& name)
{
    const auto isShown = [&] {
        // Checked at each look, so a crash is reported with the program's errors instead of as a
        // wait that ran out.
        checkAlive();
        return scene() == name;
    };
    waitUntil(isShown, "the " + name);
}

void Installation::writeRecord(const std::string& record) const
{
    DiskFileStore files(dataFolder());
    Storage storage(files, SaveGame::KEY);
    storage.set(SaveGame::KEY, record);
    storage.flush();
}

std::string Installation::readRecord() const
{
    DiskFileStore files(dataFolder());
    return Storage(files, SaveGame::KEY).get(SaveGame::KEY).value_or("no record, or a damaged one");
}

double Installation::loudness() const
{
    // The stat effect prints its figures on standard error, and --null discards the audio. The
    // exit status is not looked at: if sox fails, no amplitude is found, and the error below
    // carries its message.
    Process sox({"sox", recording(), "--null", "stat"});
    sox.waitForEnd();
    const std::string statistics = sox.errors();
    std::smatch match;
    if (!std::regex_search(statistics, match, std::regex("RMS +amplitude: +([0-9.]+)")))
        throw Error("cannot measure the recording: " + statistics);
    return std::stod(match[1]);
}

} // namespace plinkaroo
