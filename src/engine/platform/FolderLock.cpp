#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

/// A regular file at the path, which is made when there is nothing there; -1 when that cannot be had.
/// Nothing of what lies there, and nothing behind a link, is read or written.
int openLockFile(const std::filesystem::path& path)
{
    // Looked at first, so that opening a device or a pipe cannot do anything.
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode))
        return -1;
    // Some network disks lock only what is open for writing; a file that we may only read still serves
    // the others.
    const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int number = ::open(path.c_str(), O_RDWR | flags, S_IRUSR | S_IWUSR);
    if (number < 0 && errno == EACCES)
        number = ::open(path.c_str(), O_RDONLY | flags, S_IRUSR | S_IWUSR);
    if (number >= 0 && (::fstat(number, &entry) != 0 || !S_ISREG(entry.st_mode))) {
        ::close(number);
        return -1;
    }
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
