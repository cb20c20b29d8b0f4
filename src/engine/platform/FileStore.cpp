#include "engine/platform/FileStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr size_t NUM_RANDOM_DIGITS = 16;
constexpr std::string_view HEXADECIMAL_DIGITS = "0123456789abcdef";
/// Each name is new with a chance of all but 2^-64, unless someone has made entries at names to come.
constexpr int MAX_NAMES_TRIED = 16;

[[noreturn]] void fail(const char* action, const fs::path& path, int error, const fs::path& newPath = {})
{
    const std::string destination = newPath.empty() ? "" : " to " + newPath.string();
    throw Error(std::string("cannot ") + action + " " + path.string() + destination + ": " +
                std::strerror(error));
}

std::string temporaryName(const std::string& leaf)
{
    std::random_device source;
    std::uint64_t bits = (std::uint64_t{source()} << 32U) | source();
    std::string name = leaf + ".";
    for (size_t digit = 0; digit < NUM_RANDOM_DIGITS; ++digit, bits >>= 4U)
        name += HEXADECIMAL_DIGITS[bits & 0xFU];
    return name += TEMPORARY_SUFFIX;
}

/// Whether a write to the leaf, in this release or in an earlier one, may have left an entry of this name.
bool isTemporaryName(std::string_view name, std::string_view leaf)
{
    if (!name.ends_with(TEMPORARY_SUFFIX))
        return false;
    name.remove_suffix(TEMPORARY_SUFFIX.size());
    // Earlier releases had this one name for every write to the leaf.
    if (name == leaf)
        return true;
    if (name.size() < NUM_RANDOM_DIGITS + 2 || name[name.size() - NUM_RANDOM_DIGITS - 1] != '.')
        return false;
    return name.substr(name.size() - NUM_RANDOM_DIGITS).find_first_not_of(HEXADECIMAL_DIGITS) ==
           std::string_view::npos;
}

/// An open file or folder whose every failure is an Error.
class OpenFile {
public:
    /// Opens a folder that the caller trusts, a link included.
    explicit OpenFile(fs::path folder)
        : mPath(std::move(folder)), mNumber(::open(mPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        check(mNumber, "open");
    }
    OpenFile(OpenFile&& other) noexcept
        : mPath(std::move(other.mPath)), mNumber(std::exchange(other.mNumber, -1))
    {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    OpenFile& operator=(OpenFile&& other) noexcept
    {
        std::swap(mPath, other.mPath);
        std::swap(mNumber, other.mNumber);
        return *this;
    }
    ~OpenFile()
    {
        if (mNumber >= 0)
            ::close(mNumber);
    }

    /// An entry of this folder, never through a link unless it is followed. Nothing when there is none and
    /// it is not created.
    std::optional<OpenFile> open(const std::string& name, int flags,
                                 LinkAtName link = LinkAtName::Refused) const
    {
        const int noFollow = link == LinkAtName::Refused ? O_NOFOLLOW : 0;
        const int number = ::openat(mNumber, name.c_str(), flags | noFollow | O_CLOEXEC, S_IRUSR | S_IWUSR);
        const int error = errno;
        OpenFile file(mPath / name, number);
        if (number >= 0)
            return file;
        if (error == ENOENT)
            return std::nullopt;
        if (error == ELOOP || error == ENOTDIR)
            throw StrangeEntry(file.mPath.string() + " is a link, or not a folder");
        // Its owner, or another user, has taken the rights to it away.
        if (error == EACCES)
            throw StrangeEntry(file.mPath.string() + " may not be opened");
        fail("open", file.mPath, error);
    }

    /// Nothing when there is no such entry. Never follows a link.
    std::optional<struct stat> look(const std::string& name) const
    {
        struct stat entry {};
        if (::fstatat(mNumber, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
            return entry;
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        fail("look at", mPath / name, error);
    }

    /// What a link at the name leads to. Nothing when it leads nowhere that can be reached.
    std::optional<struct stat> lookThrough(const std::string& name) const
    {
        struct stat entry {};
        if (::fstatat(mNumber, name.c_str(), &entry, 0) == 0)
            return entry;
        return std::nullopt;
    }

    std::string readAll(size_t maxSize) const
    {
        struct stat entry {};
        check(::fstat(mNumber, &entry), "look at");
        if (!S_ISREG(entry.st_mode) || static_cast<size_t>(entry.st_size) > maxSize)
            throw StrangeEntry(mPath.string() + " is not a file, or too large");

        // It may still grow while it is read.
        std::string content;
        std::array<char, 4096> chunk{};
        while (const auto count = static_cast<size_t>(
                   check(TEMP_FAILURE_RETRY(::read(mNumber, chunk.data(), chunk.size())), "read"))) {
            if (count > maxSize - content.size())
                throw StrangeEntry(mPath.string() + " is too large");
            content.append(chunk.data(), count);
        }
        return content;
    }

    void writeAll(std::string_view content) const
    {
        while (!content.empty())
            content.remove_prefix(static_cast<size_t>(
                check(TEMP_FAILURE_RETRY(::write(mNumber, content.data(), content.size())), "write")));
    }

    void sync() const { check(::fsync(mNumber), "sync"); }

    int number() const { return mNumber; }

    /// A link or a file at the name goes, and so does an empty folder.
    void removeEntry(const std::string& name) const
    {
        if (::unlinkat(mNumber, name.c_str(), 0) != 0 && errno == EISDIR)
            ::unlinkat(mNumber, name.c_str(), AT_REMOVEDIR);
    }

    void renameEntry(const std::string& name, const OpenFile& folder, const std::string& newName) const
    {
        if (::renameat(mNumber, name.c_str(), folder.mNumber, newName.c_str()) != 0) {
            const int error = errno;
            fail("rename", mPath / name, error, folder.mPath / newName);
        }
    }

    /// A new file, at a name that nothing had, which is returned with it. Whatever lies at other names,
    /// of any kind, is neither touched nor in the way.
    std::pair<std::string, OpenFile> makeTemporary(const std::string& leaf) const
    {
        for (int numTried = 1;; ++numTried) {
            std::string name = temporaryName(leaf);
            const int number =
                ::openat(mNumber, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         S_IRUSR | S_IWUSR);
            const int error = errno;
            if (number >= 0) {
                OpenFile file(mPath / name, number);
                if (file.holdAgainstCleaners())
                    return {std::move(name), std::move(file)};
            } else if (error != EEXIST) {
                fail("make", mPath / name, error);
            }
            if (numTried == MAX_NAMES_TRIED)
                fail("make", mPath / name, EEXIST);
        }
    }

    /// Removes what writes to the leaf, or writes of this release to any name here, left when their
    /// process ended before they were done: regular files of this user, with no other name, that no
    /// running write holds. Anything else at such a name stays, and no entry here makes the caller fail.
    void removeLeftovers(const std::string& leaf) const
    {
        for (const std::string& name : entryNames()) {
            if (!isTemporaryName(name, leaf))
                continue;
            // Looked at first, so that opening a device or a pipe cannot do anything.
            struct stat entry {};
            if (::fstatat(mNumber, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !isLeftover(entry))
                continue;
            const int number =
                ::openat(mNumber, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            const OpenFile file(mPath / name, number);
            if (number >= 0 && ::fstat(number, &entry) == 0 && isLeftover(entry) &&
                ::flock(number, LOCK_EX | LOCK_NB) == 0)
                ::unlinkat(mNumber, name.c_str(), 0);
        }
    }

    /// The names of the regular files in this folder that have no other name.
    std::vector<std::string> fileNames() const
    {
        std::vector<std::string> names = entryNames();
        std::erase_if(names, [this](const std::string& name) {
            const std::optional<struct stat> found = look(name);
            return !found || !S_ISREG(found->st_mode) || found->st_nlink != 1;
        });
        return names;
    }

private:
    OpenFile(fs::path path, int number) : mPath(std::move(path)), mNumber(number) {}

    /// Locks a file that has just been made, until it is closed, so that no other process takes it for a
    /// leftover from then on. False when a cleaner has taken it before: it holds the lock, or has removed
    /// the file, which it does only while it holds the lock. Where the disk has no locks, cleaners never
    /// remove anything, and the file is safe as it is.
    bool holdAgainstCleaners() const
    {
        if (::flock(mNumber, LOCK_EX | LOCK_NB) != 0)
            return errno != EWOULDBLOCK;
        struct stat entry {};
        check(::fstat(mNumber, &entry), "look at");
        return entry.st_nlink > 0;
    }

    static bool isLeftover(const struct stat& entry)
    {
        return S_ISREG(entry.st_mode) && entry.st_nlink == 1 && entry.st_uid == ::geteuid();
    }

    /// The names of every entry in this folder, of any kind.
    std::vector<std::string> entryNames() const
    {
        struct Close {
            void operator()(DIR* folder) const { ::closedir(folder); }
        };
        const int copy = check(::fcntl(mNumber, F_DUPFD_CLOEXEC, 0), "open");
        const std::unique_ptr<DIR, Close> folder(::fdopendir(copy));
        if (!folder) {
            const int error = errno;
            ::close(copy);
            fail("list", mPath, error);
        }
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(folder.get())) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        return names;
    }

    /// Where ssize_t is int, one function serves both.
    template <typename Result>
    Result check(Result result, const char* action) const
    {
        if (result < 0) {
            const int error = errno;
            fail(action, mPath, error);
        }
        return result;
    }

    fs::path mPath;
    int mNumber;
};

/// The folder of a name, reached without following any link below the store's own folder. Nothing when
/// it does not exist and is not to be made.
std::optional<OpenFile> openFolder(const fs::path& root, const fs::path& name, bool make)
{
    if (make)
        fs::create_directories(root);
    else if (!fs::exists(root))
        return std::nullopt;

    std::optional<OpenFile> folder(std::in_place, root);
    fs::path reached = root;
    for (const fs::path& step : name.parent_path()) {
        reached /= step;
        if (make && ::mkdirat(folder->number(), step.c_str(), S_IRWXU) != 0) {
            const int error = errno;
            if (error != EEXIST)
                fail("make", reached, error);
        }
        folder = folder->open(step, O_RDONLY | O_DIRECTORY);
        if (!folder)
            return std::nullopt;
    }
    return folder;
}

} // namespace

std::optional<std::string> DiskFileStore::read(const std::string& name, size_t maxSize, LinkAtName link)
{
    const std::optional<OpenFile> folder = openFolder(mFolder, name, false);
    const std::string leaf = fs::path(name).filename();
    std::optional<struct stat> entry = folder ? folder->look(leaf) : std::nullopt;
    if (!entry)
        return std::nullopt;
    const bool followed = link == LinkAtName::Followed && S_ISLNK(entry->st_mode);
    if (followed)
        entry = folder->lookThrough(leaf);
    // Looked at first, so that opening a device or a pipe cannot do anything.
    if (!entry || !S_ISREG(entry->st_mode))
        throw StrangeEntry((mFolder / name).string() + " is not a file, nor a link to one that is read");

    const std::optional<OpenFile> file = folder->open(leaf, O_RDONLY | O_NONBLOCK | O_NOCTTY,
                                                      followed ? LinkAtName::Followed : LinkAtName::Refused);
    return file ? std::optional(file->readAll(maxSize)) : std::nullopt;
}

bool DiskFileStore::exists(const std::string& name)
{
    const std::optional<OpenFile> folder = openFolder(mFolder, name, false);
    return folder && folder->look(fs::path(name).filename()).has_value();
}

void DiskFileStore::write(const std::string& name, std::string_view content)
{
    const OpenFile folder = openFolder(mFolder, name, true).value();
    const std::string leaf = fs::path(name).filename();

    folder.removeLeftovers(leaf);
    const auto [temporary, file] = folder.makeTemporary(leaf);
    try {
        file.writeAll(content);
        file.sync();
        folder.renameEntry(temporary, folder, leaf);
    } catch (...) {
        ::unlinkat(folder.number(), temporary.c_str(), 0);
        throw;
    }
    // The new name is only as safe as the folder that holds it.
    folder.sync();
}

void DiskFileStore::rename(const std::string& name, const std::string& newName)
{
    const std::optional<OpenFile> from = openFolder(mFolder, name, false);
    if (!from)
        fail("rename", mFolder / name, ENOENT, mFolder / newName);
    const OpenFile to = openFolder(mFolder, newName, true).value();
    from->renameEntry(fs::path(name).filename(), to, fs::path(newName).filename());
}

void DiskFileStore::remove(const std::string& name)
{
    if (const std::optional<OpenFile> folder = openFolder(mFolder, name, false))
        folder->removeEntry(fs::path(name).filename());
}

std::vector<std::string> DiskFileStore::list(const std::string& folder)
{
    std::optional<OpenFile> opened;
    try {
        opened = openFolder(mFolder, fs::path(folder) / "", false);
    } catch (const StrangeEntry&) {
        return {};
    }
    std::vector<std::string> names;
    if (!opened)
        return names;
    for (const std::string& name : opened->fileNames()) {
        if (fs::path(name).extension() != TEMPORARY_SUFFIX)
            names.push_back(folder + "/" + name);
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> MemoryFileStore::read(const std::string& name, size_t maxSize, LinkAtName /*link*/)
{
    const auto found = files.find(name);
    if (found == files.end())
        return std::nullopt;
    if (found->second.size() > maxSize)
        throw StrangeEntry(name + " is too large");
    return found->second;
}

void MemoryFileStore::write(const std::string& name, std::string_view content)
{
    if (full)
        throw Error("cannot write " + name + ": the store is full");
    files[name] = content;
}

void MemoryFileStore::rename(const std::string& name, const std::string& newName)
{
    files[newName] = files.at(name);
    files.erase(name);
}

std::vector<std::string> MemoryFileStore::list(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& [name, content] : files) {
        if (name.starts_with(folder + "/"))
            names.push_back(name);
    }
    return names;
}

} // namespace plinkaroo
