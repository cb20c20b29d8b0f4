/*
 * Checks a lock on a data folder between real processes, since who holds it shows only from
 * outside. The fixture forks a holder that keeps the lock until it is killed, and forks others
 * that look at the lock as another user or through a read-only mount and report by their exit
 * code. A pipe tells the test when the holder is ready, and end() waits for its death, so no step
 * depends on timing.
 */
#include "engine/platform/FolderLock.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

constexpr const char* LOCK_FILE = "game.lock";
constexpr uid_t ROOT = 0;
// setuid() and setgid() take plain numbers, so no account needs to exist for these.
constexpr uid_t NOBODY = 65534;
constexpr uid_t SOMEONE_ELSE = 65533;
/// That of a user who lets nobody else into what they make.
constexpr mode_t PRIVATE_UMASK = S_IRWXG | S_IRWXO;

/// Makes the calling process the user's, with no rights of root left.
bool becomeUser(uid_t user)
{
    // The groups go first and the user last, because a process that is no longer root may not
    // change its groups. For root nothing is done.
    return user == ROOT || (::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0);
}

/// Gives the calling process a view of the folder that no process can write, as on a disk mounted read-only.
bool seeReadOnly(const fs::path& folder)
{
    // The new namespace keeps the mounts to this process, and making them private stops them from
    // spreading back. Binding the folder onto itself gives it a mount of its own, which a second
    // call turns read-only, as a first bind ignores that flag. It takes rights that a process may
    // lack, and then gives false.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

/// Each entry's name, type, rights, size and times of change.
std::string listingOf(const fs::path& folder)
{
    std::ostringstream listing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        // The time of the status change also betrays a change of rights or owner, which leaves
        // size and content alone. lstat() describes a link itself, not its target.
        listing << entry.path().filename().string() << ' ' << status.st_mode << ' ' << status.st_size << ' '
                << status.st_mtim.tv_sec << '.' << status.st_mtim.tv_nsec << ' ' << status.st_ctim.tv_sec
                << '.' << status.st_ctim.tv_nsec << '\n';
    }
    return listing.str();
}

class LockedFolder : public testing::Test {
protected:
    /// A process of its own that holds the folder until it is killed, having made the lock, when it was
    /// missing, for its user alone as far as the umask goes.
    pid_t holdInChildProcess(uid_t user = ROOT) const
    {
        // The child sends one byte once it has made its lock, and the parent waits for it.
        std::array<int, 2> ready{};
        require(::pipe(ready.data()) == 0, "cannot make a pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::umask(PRIVATE_UMASK);
            // Comes before the lock, so that a lock file made here belongs to this user.
            if (!becomeUser(user))
                ::_exit(EXIT_FAILURE);
            const FolderLock lock(data, LOCK_FILE);
            if (::write(ready[1], "!", 1) != 1)
                ::_exit(EXIT_FAILURE);
            // The lock's destructor is never reached, so only the end of the process can let the
            // folder go.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char signal = 0;
        // With the parent's own writing end closed, a child that dies early makes read() return 0
        // instead of waiting for ever.
        require(::read(ready[0], &signal, 1) == 1, "the holder has ended");
        ::close(ready[0]);
        return child;
    }

    /// Whether another process, once it has made itself ready, finds the folder held elsewhere. Nothing
    /// when it cannot make itself ready.
    std::optional<bool> isHeldAsSeenBy(const std::function<bool()>& getReady) const
    {
        // Both differ from EXIT_FAILURE and from 0, so a failed start cannot pass for an answer.
        constexpr int HELD = 10;
        constexpr int FREE = 11;
        const pid_t child = ::fork();
        // _exit() skips the cleanup of the test program, which belongs to the parent.
        if (child == 0)
            ::_exit(!getReady() ? EXIT_FAILURE : FolderLock(data, LOCK_FILE).isHeldElsewhere() ? HELD : FREE);
        const int end = waitForEndOf(child, "a look at the lock");
        if (end != HELD && end != FREE)
            return std::nullopt;
        return end == HELD;
    }

    // SIGKILL gives the holder no chance to clean up. Waiting afterwards makes sure that it has
    // gone before the test looks again.
    static void end(pid_t holder)
    {
        ::kill(holder, SIGKILL);
        waitForEndOf(holder, "the end of the holder");
    }

    TemporaryFolder folder;
    // Only a path: the folder is not made here, so a lock may also meet a missing one.
    fs::path data = folder.path() / "data";
};

TEST_F(LockedFolder, AFolderIsHeldByOneProcessUntilThatEndsEvenByAKill)
{
    const pid_t holder = holdInChildProcess();
    EXPECT_TRUE(FolderLock(data, LOCK_FILE).isHeldElsewhere());
    end(holder);

    const FolderLock mine(data, LOCK_FILE);
    EXPECT_FALSE(mine.isHeldElsewhere());
    // Applies within one process too: a second lock finds the first one's hold.
    EXPECT_TRUE(FolderLock(data, LOCK_FILE).isHeldElsewhere());
}

TEST_F(LockedFolder, OnAFolderSharedByAllEveryUserFindsItHeldByAnotherAndTouchesNothing)
{
    if (::geteuid() != ROOT)
        GTEST_SKIP() << "only root can run processes as other users";
    const struct {
        const char* what;
        uid_t holder;
        uid_t other;
        /// Of a lock that root has left there.
        std::optional<mode_t> rootsLock;
    } cases[] = {
        {"a user after root", ROOT, NOBODY, {}},
        {"a user after another", NOBODY, SOMEONE_ELSE, {}},
        {"a user after root, at a lock for root alone", ROOT, NOBODY, S_IRUSR | S_IWUSR},
        {"two users at a lock that they may only read", NOBODY, SOMEONE_ELSE,
         S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH},
    };
    // Other users may pass through to the data folder but not list this one.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);

    for (const auto& [what, holder, other, rootsLock] : cases) {
        fs::create_directories(data);
        // Set in a step of its own, because the umask would cut the rights given at creation.
        fs::permissions(data, fs::perms::all);
        if (rootsLock) {
            std::ofstream{data / LOCK_FILE};
            fs::permissions(data / LOCK_FILE, static_cast<fs::perms>(*rootsLock));
        }
        const pid_t holding = holdInChildProcess(holder);
        // Taken once the holder is ready, so a lock file it made does not count as a change.
        const std::string listing = listingOf(data);
        // Compared with true, so an empty answer from a process that could not change its user
        // fails as well.
        EXPECT_EQ(isHeldAsSeenBy([&] { return becomeUser(other); }), true) << what;
        EXPECT_EQ(listingOf(data), listing) << what;
        end(holding);
        // The next case has other users and needs a folder without this one's lock file.
        fs::remove_all(data);
    }
}

TEST_F(LockedFolder, OnADiskMountedReadOnlyTheLockThatIsThereServes)
{
    // The lock file has to exist before the other process sees the folder read-only, since it
    // could not make one there.
    const pid_t holder = holdInChildProcess();
    const std::optional<bool> held = isHeldAsSeenBy([&] { return seeReadOnly(data); });
    // Ends the holder before a possible skip, which would leave it running.
    end(holder);
    if (!held)
        GTEST_SKIP() << "cannot mount a folder read-only here";
    EXPECT_TRUE(*held);
}

TEST_F(LockedFolder, AProgramThatTheHolderStartsKeepsNothingOfTheFolderOnceTheHolderLetsGo)
{
    std::optional<FolderLock> mine;
    mine.emplace(data, LOCK_FILE);
    std::array<std::string, 2> words{"sleep", "600"};
    // The list ends in null as exec requires, and points into words, which must stay alive for the
    // call.
    std::array<char*, 3> command{words[0].data(), words[1].data(), nullptr};
    pid_t program = 0;
    ASSERT_EQ(::posix_spawnp(&program, command[0], nullptr, nullptr, command.data(), environ), 0);
    // The program still runs at this point, so a lock handed down to it would keep the folder
    // held.
    mine.reset();

    EXPECT_FALSE(FolderLock(data, LOCK_FILE).isHeldElsewhere());
    end(program);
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
        // Two locks side by side, and the second must not take the first for a holder.
        const FolderLock first(data, LOCK_FILE);
        EXPECT_FALSE(FolderLock(data, LOCK_FILE).isHeldElsewhere()) << what;
        // symlink_status() does not follow a link, so a link replaced by a file would show.
        EXPECT_EQ(fs::symlink_status(data / LOCK_FILE).type(), type) << what;
        fs::remove(data / LOCK_FILE);
    }
    // A lock that followed the links would have touched this file or made the missing one.
    EXPECT_EQ(contentOf(privateFile), "the user's own");
    EXPECT_FALSE(fs::exists(folder.path() / "nothing"));
}

} // namespace
} // namespace plinkaroo
