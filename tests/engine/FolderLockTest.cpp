#include "engine/platform/FolderLock.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

constexpr const char* LOCK_FILE = "game.lock";

class LockedFolder : public testing::Test {
protected:
    /// A process of its own that holds the folder until it is killed.
    pid_t holdInChildProcess() const
    {
        std::array<int, 2> ready{};
        require(::pipe(ready.data()) == 0, "cannot make a pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            const FolderLock lock(data, LOCK_FILE);
            if (::write(ready[1], "!", 1) != 1)
                ::_exit(EXIT_FAILURE);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char signal = 0;
        require(::read(ready[0], &signal, 1) == 1, "the holder has ended");
        ::close(ready[0]);
        return child;
    }

    TemporaryFolder folder;
    fs::path data = folder.path() / "data";
};

TEST_F(LockedFolder, AFolderIsHeldByOneProcessUntilThatEndsEvenByAKill)
{
    const pid_t holder = holdInChildProcess();
    EXPECT_TRUE(FolderLock(data, LOCK_FILE).isHeldElsewhere());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    const FolderLock mine(data, LOCK_FILE);
    EXPECT_FALSE(mine.isHeldElsewhere());
    EXPECT_TRUE(FolderLock(data, LOCK_FILE).isHeldElsewhere());
}

TEST_F(LockedFolder, AnythingButAFileAtTheLocksNameIsLeftAsItIsAndNobodyHoldsTheFolder)
{
    const fs::path privateFile = folder.path() / "private.txt";
    std::ofstream(privateFile) << "the user's own";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    } cases[] = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        {"a pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), S_IRUSR | S_IWUSR); }, fs::file_type::fifo},
        {"a link to a file", [&](const fs::path& at) { fs::create_symlink(privateFile, at); },
         fs::file_type::symlink},
        {"a link to nothing", [&](const fs::path& at) { fs::create_symlink(folder.path() / "nothing", at); },
         fs::file_type::symlink},
    };
    fs::create_directories(data);

    for (const auto& [what, make, type] : cases) {
        make(data / LOCK_FILE);
        const FolderLock first(data, LOCK_FILE);
        EXPECT_FALSE(FolderLock(data, LOCK_FILE).isHeldElsewhere()) << what;
        EXPECT_EQ(fs::symlink_status(data / LOCK_FILE).type(), type) << what;
        fs::remove(data / LOCK_FILE);
    }
    EXPECT_EQ(contentOf(privateFile), "the user's own");
    EXPECT_FALSE(fs::exists(folder.path() / "nothing"));
}

} // namespace
} // namespace plinkaroo
