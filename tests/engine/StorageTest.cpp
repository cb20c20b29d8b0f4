#include "engine/platform/Storage.h"
#include "engine/platform/FileStore.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace plinkaroo {
namespace {

class DiskStorage : public testing::Test {
protected:
    void store(const std::string& text)
    {
        Storage storage(files, "game");
        storage.set("field", text);
        storage.flush();
    }

    std::optional<std::string> stored() { return Storage(files, "game").get("field"); }

    /// Runs an action in a process of its own, which never returns here.
    static pid_t inChildProcess(const std::function<bool()>& action)
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(action() ? EXIT_SUCCESS : EXIT_FAILURE);
        return child;
    }

    TemporaryFolder folder;
    DiskFileStore files{folder.path() / "data"};
};

TEST_F(DiskStorage, AFlushKilledAtAnyMomentLeavesTheOldContentOrTheNew)
{
    const std::string first(100'000, 'a');
    const std::string second(50'000, 'b');
    store(first);

    for (int round = 0; round < 40; ++round) {
        const pid_t writer = inChildProcess([&]() -> bool {
            for (;;) {
                store(second);
                store(first);
            }
        });
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 731 * round));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ASSERT_TRUE(stored() == first || stored() == second) << "round " << round;
    }
}

TEST_F(DiskStorage, AFlushThatRunsOutOfRoomThrowsAndLeavesTheOldContent)
{
    store("old");
    const pid_t writer = inChildProcess([&] {
        const rlimit room{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &room);
        std::signal(SIGXFSZ, SIG_IGN);
        try {
            store(std::string(1000, 'n'));
        } catch (const Error&) {
            return true;
        }
        return false;
    });

    int status = -1;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(status, EXIT_SUCCESS);
    EXPECT_EQ(stored(), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "data"), {}), 1);
}

TEST_F(DiskStorage, EveryFileThatDoesNotParseIsKeptAside)
{
    for (const char* damaged : {R"({"field": "cut sh)", R"({"field": 7})"}) {
        files.write("game.json", damaged);
        EXPECT_EQ(stored(), std::nullopt);
        store("fresh");
    }
    EXPECT_EQ(stored(), "fresh");
    EXPECT_EQ(files.read("game.json.damaged"), R"({"field": "cut sh)");
    EXPECT_EQ(files.read("game.json.damaged2"), R"({"field": 7})");
}

} // namespace
} // namespace plinkaroo
