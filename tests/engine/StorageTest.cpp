/*
 * Checks how DiskFileStore, and Storage on top of it, treat files in a temporary folder when
 * writes are killed, fail or run side by side, and when odd entries stand at the names they use.
 * The store() and stored() helpers build a new Storage for each call, so what one wrote reaches
 * the other only through the file. Tests that need a crash, a resource limit or concurrent writers
 * run those parts in child processes and judge them by exit status and by what is left on disk.
 */
#include "engine/platform/Storage.h"
#include "engine/platform/FileStore.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

class DiskStorage : public testing::Test {
protected:
    void store(const std::string& text)
    {
        Storage storage(files, "game");
        storage.set("field", text);
        storage.flush();
    }

    std::optional<std::string> stored() { return Storage(files, "game").get("field"); }

    /// What a flush of the field would leave in the file.
    static std::string record(const std::string& text) { return R"({"field":")" + text + R"("})"; }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(data))
            names.push_back(entry.path().filename());
        // A directory iterator gives entries in no particular order, so they are sorted before
        // being compared.
        std::ranges::sort(names);
        return names;
    }

    /// A file of the user's that the game has no business with.
    fs::path privateFile(const std::string& name = "private.txt") const
    {
        const fs::path path = folder.path() / name;
        // Written only when absent, so a later call cannot cover up a change that the game made to
        // the content.
        if (!fs::exists(path))
            std::ofstream(path) << "the user's own";
        return path;
    }

    TemporaryFolder folder;
    // This is only a path; the folder does not exist yet. Tests that place entries in it before
    // the first write create it themselves. The three members depend on each other in this order.
    fs::path data = folder.path() / "data";
    DiskFileStore files{data};
};

TEST_F(DiskStorage, AFlushKilledAtAnyMomentLeavesTheOldContentOrTheNew)
{
    // The two texts differ in length and letter, so a cut or mixed file equals neither of them.
    const std::string first(100'000, 'a');
    const std::string second(50'000, 'b');
    store(first);

    for (int round = 0; round < 40; ++round) {
        // The return type is spelled out because the endless loop has no return statement to
        // deduce bool from.
        const pid_t writer = inChildProcess([&]() -> bool {
            for (;;) {
                store(second);
                store(first);
            }
        });
        // The delay grows from 2 ms in round 0 to about 30.5 ms in round 39, so the kill lands at
        // different points of the writes.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 731 * round));
        ::kill(writer, SIGKILL);
        waitForEndOf(writer, "the killed writer");
        ASSERT_TRUE(stored() == first || stored() == second) << "round " << round;
    }
    // Whatever the killed writes left, the next one clears away.
    store(first);
    EXPECT_THAT(entries(), testing::ElementsAre("game.json"));
}

TEST_F(DiskStorage, AFlushThatRunsOutOfRoomThrowsAndLeavesTheOldContent)
{
    store("old");
    const pid_t writer = inChildProcess([&] {
        // Limits any file the process writes to 100 bytes, which the 1000 characters exceed. It is
        // set in a child so that the test process keeps its own limit.
        const rlimit room{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &room);
        // By default this signal ends the process; once ignored, the write fails with an error
        // that the store can turn into an exception.
        std::signal(SIGXFSZ, SIG_IGN);
        try {
            store(std::string(1000, 'n'));
        } catch (const Error&) {
            return true;
        }
        return false;
    });

    EXPECT_EQ(waitForEndOf(writer, "the writer"), EXIT_SUCCESS);
    EXPECT_EQ(stored(), "old");
    // A single entry means that the failed write left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "data"), {}), 1);
}

TEST_F(DiskStorage, EveryFileThatDoesNotParseIsKeptAside)
{
    // One text is cut short, the other is valid JSON with a number where a string belongs. Both
    // must be moved aside, and the second must not replace the first, hence the numbered name.
    for (const char* damaged : {R"({"field": "cut sh)", R"({"field": 7})"}) {
        files.write("game.json", damaged);
        EXPECT_EQ(stored(), std::nullopt);
        store("fresh");
    }
    EXPECT_EQ(stored(), "fresh");
    EXPECT_EQ(files.read("game.json.damaged"), R"({"field": "cut sh)");
    EXPECT_EQ(files.read("game.json.damaged2"), R"({"field": 7})");
}

TEST_F(DiskStorage, NothingAtATemporaryNameStopsAFlushOrIsWrittenThroughAndOnlyLeftoversGo)
{
    // Open descriptors whose locks mark a write as running; they must stay open until the checks
    // of their case are done.
    std::vector<int> held;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        // Whether the entry must still be there after the writes. Only the unlocked, ordinary
        // leftover may go.
        bool stays;
    } cases[] = {
        {"a folder with something in it", [](const fs::path& at) { fs::create_directories(at / "inside"); },
         true},
        {"a pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), S_IRUSR | S_IWUSR); }, true},
        {"a link", [&](const fs::path& at) { fs::create_symlink(privateFile(), at); }, true},
        {"a second name of a file", [&](const fs::path& at) { fs::create_hard_link(privateFile(), at); },
         true},
        {"the file of a write that is running",
         [&](const fs::path& at) {
             std::ofstream(at) << "half";
             // The lock belongs to this open file, not to the process, so the store meets it even
             // though it runs in the same process.
             held.push_back(::open(at.c_str(), O_RDONLY | O_CLOEXEC));
             ::flock(held.back(), LOCK_EX);
         },
         true},
        {"the file of a write that was killed", [](const fs::path& at) { std::ofstream(at) << "half"; },
         false},
    };
    fs::create_directories(data / "reports");
    store("old");
    // Where earlier releases wrote, and where this one may.
    const char* places[] = {"game.json.tmp", "game.json.0123456789abcdef.tmp", "reports/1.json.tmp",
                            "reports/0.json.fedcba9876543210.tmp"};

    for (const auto& [what, make, stays] : cases) {
        for (const char* place : places)
            make(data / place);
        // This flush and the report write below each have to cope with two of the four places, one
        // in each folder.
        store(what);
        files.write("reports/1.json", what);

        EXPECT_EQ(stored(), what);
        EXPECT_EQ(files.read("reports/1.json"), what);
        EXPECT_THAT(files.list("reports"), testing::ElementsAre("reports/1.json")) << what;
        for (const char* place : places) {
            // Looks at the entry itself, so a link counts as present whatever it points to.
            EXPECT_EQ(fs::exists(fs::symlink_status(data / place)), stays) << what << " at " << place;
            fs::remove_all(data / place);
        }
        // Closing a descriptor gives up its lock, so no case inherits one from the case before.
        for (const int number : held)
            ::close(number);
        held.clear();
    }
    // The link and the second name both lead to this file, so a write through either would show
    // here.
    EXPECT_EQ(contentOf(privateFile()), "the user's own");
}

TEST_F(DiskStorage, OnlyFilesAtTheNamesThatItsWritesGiveAreTakenForLeftovers)
{
    // Near misses of the temporary names: no matching file, 15 digits instead of 16, a letter
    // beyond f, capitals, and an underscore for the dot. Each file holds its own name, so a change
    // of content shows too.
    const char* others[] = {"notes.tmp",
                            "1.json.tmp",
                            "game.json.0123456789abcde.tmp",
                            "game.json.0123456789abcdeg.tmp",
                            "game.json.0123456789ABCDEF.tmp",
                            "game.json_0123456789abcdef.tmp"};
    fs::create_directories(data);
    for (const char* name : others)
        std::ofstream(data / name) << name;

    store("new");
    for (const char* name : others)
        EXPECT_EQ(contentOf(data / name), name);
}

TEST_F(DiskStorage, AFileOfAnotherUserAtTheNameOfAWriteStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t SOMEONE_ELSE = 65534;
    // The name fits the pattern of a killed write's file, so only the owner can be what keeps it.
    const fs::path theirs = data / "game.json.0123456789abcdef.tmp";
    fs::create_directories(data);
    std::ofstream(theirs) << "theirs";
    ASSERT_EQ(::chown(theirs.c_str(), SOMEONE_ELSE, SOMEONE_ELSE), 0);

    store("new");
    EXPECT_EQ(contentOf(theirs), "theirs");
}

// Four processes replace one file 2500 times each. Any Error in a writer fails the test, as it
// would if one writer cleared away another's temporary file.
TEST_F(DiskStorage, ProcessesThatWriteOneFileAtOnceLoseNoneOfTheirWrites)
{
    constexpr int NUM_WRITERS = 4;
    constexpr int NUM_WRITES = 2500;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < NUM_WRITERS; ++writer) {
        writers.push_back(inChildProcess([&] {
            try {
                for (int write = 0; write < NUM_WRITES; ++write)
                    files.write("game.json", std::to_string(writer) + "/" + std::to_string(write));
            } catch (const Error&) {
                return false;
            }
            return true;
        }));
    }
    for (const pid_t writer : writers)
        EXPECT_EQ(waitForEndOf(writer, "a writer"), EXIT_SUCCESS);
    EXPECT_THAT(entries(), testing::ElementsAre("game.json"));
}

TEST_F(DiskStorage, AFileBehindALinkInItsPlaceIsReadAndTheNextFlushPutsAFileThereAndLeavesItAlone)
{
    const fs::path target = folder.path() / "elsewhere.json";
    std::ofstream(target) << record("linked");
    fs::create_directories(data);
    fs::create_symlink(target, data / "game.json");

    EXPECT_EQ(stored(), "linked");
    store("new");
    // The status is taken without following links, which proves that the link itself was replaced
    // by a file.
    EXPECT_EQ(fs::symlink_status(data / "game.json").type(), fs::file_type::regular);
    EXPECT_EQ(stored(), "new");
    EXPECT_EQ(contentOf(target), record("linked"));
    EXPECT_THAT(entries(), testing::ElementsAre("game.json"));
}

TEST_F(DiskStorage, AnythingButAFileOrALinkToOneInItsPlaceIsKeptAsideUnreadAndTheStorageStartsEmpty)
{
    const fs::path elsewhere = folder.path() / "elsewhere";
    fs::create_directories(elsewhere / "folder");
    ::mkfifo((elsewhere / "pipe").c_str(), S_IRUSR | S_IWUSR);
    // Records that a reader without a limit would take.
    const std::string huge = record(std::string(2 << 20, ' '));
    // A valid record padded with 2,097,152 spaces, so only its size can be the reason to refuse
    // it.
    std::ofstream(elsewhere / "huge.json") << huge;
    const auto linkTo = [](const fs::path& target) {
        // The target is captured by value because the paths passed in are temporaries that are
        // gone before the function runs.
        return [target](const fs::path& at) { fs::create_symlink(target, at); };
    };

    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type kept;
    } cases[] = {
        {"a pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), S_IRUSR | S_IWUSR); }, fs::file_type::fifo},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        {"a huge file", [&](const fs::path& at) { std::ofstream(at) << huge; }, fs::file_type::regular},
        {"a link to a pipe", linkTo(elsewhere / "pipe"), fs::file_type::symlink},
        {"a link to a folder", linkTo(elsewhere / "folder"), fs::file_type::symlink},
        {"a link to nothing", linkTo(elsewhere / "nothing"), fs::file_type::symlink},
        {"a link to a huge file", linkTo(elsewhere / "huge.json"), fs::file_type::symlink},
    };
    // Earlier runs have kept a pipe and a folder aside, neither of which may be read again.
    fs::create_directories(data / "game.json.damaged");
    ::mkfifo((data / "game.json.damaged2").c_str(), S_IRUSR | S_IWUSR);

    // The two entries above occupy the first two names, so the seven cases go to
    // game.json.damaged3 up to game.json.damaged9.
    int kept = 3;
    for (const auto& [what, make, type] : cases) {
        make(data / "game.json");
        // Opening a pipe for reading normally blocks until a writer comes, so an attempt to read
        // one could hang here.
        EXPECT_EQ(stored(), std::nullopt) << what;
        store("fresh");
        EXPECT_EQ(stored(), "fresh") << what;
        const fs::path keptAs = data / ("game.json.damaged" + std::to_string(kept++));
        EXPECT_EQ(fs::symlink_status(keptAs).type(), type) << what;
        // Frees the name, as a pipe or link cannot be created where the fresh file stands.
        fs::remove(data / "game.json");
    }
    EXPECT_EQ(contentOf(elsewhere / "huge.json"), huge);
    // Still the folder, the pipe and the huge file: nothing was created through the link to
    // nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), {}), 3);
}

TEST_F(DiskStorage, OnlyTheRegularFilesOfARealFolderAreListedAndRead)
{
    files.write("reports/1.json", "ours");
    fs::create_symlink(privateFile(), data / "reports/2.json");
    fs::create_directory(data / "reports/3.json");
    ::mkfifo((data / "reports/4.json").c_str(), S_IRUSR | S_IWUSR);
    files.write("reports/5.json", std::string(100, 'x'));
    fs::create_hard_link(privateFile(), data / "reports/6.json");
    files.write("reports/7.json", "ours, with a second name");
    // The second name lies outside the data folder, yet it is enough to keep 7.json off the list.
    fs::create_hard_link(data / "reports/7.json", folder.path() / "second name");

    EXPECT_THAT(files.list("reports"), testing::ElementsAre("reports/1.json", "reports/5.json"));
    EXPECT_EQ(files.read("reports/1.json", 100), "ours");
    // The limit of 99 matters for 5.json alone, which has 100 bytes; the others are refused for
    // being a link, a folder and a pipe.
    for (const char* strange : {"reports/2.json", "reports/3.json", "reports/4.json", "reports/5.json"})
        EXPECT_THROW(files.read(strange, 99), StrangeEntry) << strange;
    EXPECT_TRUE(files.exists("reports/2.json"));

    // A folder that is a link is neither listed, nor read, nor written.
    fs::create_directory(folder.path() / "elsewhere");
    fs::create_symlink(privateFile(), folder.path() / "elsewhere/1.json");
    fs::create_symlink(folder.path() / "elsewhere", data / "linked");
    EXPECT_THAT(files.list("linked"), testing::IsEmpty());
    EXPECT_THROW(files.read("linked/1.json"), StrangeEntry);
    EXPECT_THROW(files.write("linked/2.json", "a report"), StrangeEntry);
    // Only the link placed here by the test remains, so the refused write left nothing behind the
    // linked folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "elsewhere"), {}), 1);
}

TEST_F(DiskStorage, WhatCannotBeDoneThrowsNamingTheEntryAndMakesNoFolder)
{
    // One character more than a file name may have, so creating the folder fails.
    const std::string tooLong(NAME_MAX + 1, 'x');
    EXPECT_THAT([&] { files.write("reports/" + tooLong + "/1.json", "a report"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr((data / "reports" / tooLong).string())));
    EXPECT_THAT([&] { files.rename("missing/1.json", "1.json"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr((data / "missing/1.json").string())));
    EXPECT_FALSE(fs::exists(data / "missing"));
}

} // namespace
} // namespace plinkaroo
