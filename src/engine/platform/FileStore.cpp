#include "engine/platform/FileStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* action, const fs::path& path, int error)
{
    throw Error(std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(error));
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

    /// An entry of this folder, never through a link. Nothing when there is none and it is not created.
    std::optional<OpenFile> open(const std::string& name, int flags) const
    {
        const int number = ::openat(mNumber, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        const int error = errno;
        OpenFile file(mPath / name, number);
        if (number >= 0)
            return file;
        if (error == ENOENT)
            return std::nullopt;
        if (error == ELOOP || error == ENOTDIR)
            throw StrangeEntry(file.mPath.string() + " is a link, or not a folder");
        fail("open", file.mPath, error);
    }

    /// Nothing when there is no such entry. Never follows a link.
    std::optional<struct stat> look(const std::string& name) const
    {
        struct stat entry {};
        if (::fstatat(mNumber, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
            return entry;
        if (errno == ENOENT)
            return std::nullopt;
        fail("look at", mPath / name, errno);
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
        while (const size_t count =
                   check(TEMP_FAILURE_RETRY(::read(mNumber, chunk.data(), chunk.size())), "read")) {
            if (count > maxSize - content.size())
                throw StrangeEntry(mPath.string() + " is too large");
            content.append(chunk.data(), count);
        }
        return content;
    }

    void writeAll(std::string_view content) const
    {
        while (!content.empty())
            content.remove_prefix(
                check(TEMP_FAILURE_RETRY(::write(mNumber, content.data(), content.size())), "write"));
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
        check(::renameat(mNumber, name.c_str(), folder.mNumber, newName.c_str()), "rename");
    }

    /// The names of the regular files in this folder.
    std::vector<std::string> fileNames() const
    {
        struct Close {
            void operator()(DIR* folder) const { ::closedir(folder); }
        };
        const int copy = check(::dup(mNumber), "open");
        const std::unique_ptr<DIR, Close> folder(::fdopendir(copy));
        if (!folder) {
            const int error = errno;
            ::close(copy);
            fail("list", mPath, error);
        }
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(folder.get())) {
            const std::optional<struct stat> found = look(entry->d_name);
            if (found && S_ISREG(found->st_mode))
                names.emplace_back(entry->d_name);
        }
        return names;
    }

private:
    OpenFile(fs::path path, int number) : mPath(std::move(path)), mNumber(number) {}

    int check(int result, const char* action) const
    {
        if (result < 0)
            fail(action, mPath, errno);
        return result;
    }
    size_t check(ssize_t result, const char* action) const
    {
        if (result < 0)
            fail(action, mPath, errno);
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
    for (const fs::path& step : name.parent_path()) {
        if (make && ::mkdirat(folder->number(), step.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            fail("make", root / step, errno);
        folder = folder->open(step, O_RDONLY | O_DIRECTORY);
        if (!folder)
            return std::nullopt;
    }
    return folder;
}

} // namespace

std::optional<std::string> DiskFileStore::read(const std::string& name, size_t maxSize)
{
    const std::optional<OpenFile> folder = openFolder(mFolder, name, false);
    const std::string leaf = fs::path(name).filename();
    const std::optional<struct stat> entry = folder ? folder->look(leaf) : std::nullopt;
    if (!entry)
        return std::nullopt;
    // Looked at first, so that opening a device or a pipe cannot do anything.
    if (!S_ISREG(entry->st_mode))
        throw StrangeEntry((mFolder / name).string() + " is not a file");

    const std::optional<OpenFile> file = folder->open(leaf, O_RDONLY | O_NONBLOCK | O_NOCTTY);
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
    const std::string temporary = leaf + TEMPORARY_SUFFIX;

    // Whatever an earlier run left at the temporary name, it is not written through.
    folder.removeEntry(temporary);
    try {
        const OpenFile file = folder.open(temporary, O_WRONLY | O_CREAT | O_EXCL).value();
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
    const OpenFile from = openFolder(mFolder, name, true).value();
    const OpenFile to = openFolder(mFolder, newName, true).value();
    from.renameEntry(fs::path(name).filename(), to, fs::path(newName).filename());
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

std::optional<std::string> MemoryFileStore::read(const std::string& name, size_t maxSize)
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
