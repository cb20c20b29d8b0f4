#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

/// Readable and writable by all, whatever the umask: every user who reaches the folder must find the one
/// lock, and some network disks lock only what is open for writing. Nothing reads or writes the file.
constexpr mode_t LOCK_MODE = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

/// A regular file at the path, which is made when there is nothing there; -1 when that cannot be had.
/// Nothing of what lies there, and nothing behind a link, is read or written.
int openLockFile(const std::filesystem::path& path)
{
    // Looked at first, so that opening a device or a pipe cannot do anything.
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode))
        return -1;
    const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int number = ::open(path.c_str(), O_RDWR | flags, LOCK_MODE);
    // A lock that we may only read, another user's or one on a read-only disk, still serves: the kernel
    // locks a file open for reading too.
    if (number < 0 && (errno == EACCES || errno == EROFS))
        number = ::open(path.c_str(), O_RDONLY | flags, LOCK_MODE);
    if (number >= 0 && (::fstat(number, &entry) != 0 || !S_ISREG(entry.st_mode))) {
        ::close(number);
        return -1;
    }
    // Also mends a lock that an earlier release made for its owner alone. Where the file is another's,
    // or the disk read-only, it stays as it is, and serves as it is.
    if (number >= 0 && (entry.st_mode & ALLPERMS) != LOCK_MODE)
        static_cast<void>(::fchmod(number, LOCK_MODE));
    return number;
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, const std::string& fileName)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    mNumber = openLockFile(folder / fileName);
    if (mNumber >= 0 && ::flock(mNumber, LOCK_EX | LOCK_NB) != 0)
        mHeldElsewhere = errno == EWOULDBLOCK;
}

FolderLock::~FolderLock()
{
    if (mNumber >= 0)
        ::close(mNumber);
}

} // namespace plinkaroo
