#include "engine/platform/FileStore.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

namespace fs = std::filesystem;

/// An open file or folder whose every failure is an Error.
class OpenFile {
public:
    OpenFile(fs::path path, int flags)
        : mPath(std::move(path)), mNumber(::open(mPath.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR))
    {
        check(mNumber, "open");
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(mNumber); }

    std::string readAll() const
    {
        std::string content;
        std::array<char, 4096> chunk{};
        while (const size_t count =
                   check(TEMP_FAILURE_RETRY(::read(mNumber, chunk.data(), chunk.size())), "read"))
            content.append(chunk.data(), count);
        return content;
    }

    void writeAll(std::string_view content) const
    {
        while (!content.empty())
            content.remove_prefix(
                check(TEMP_FAILURE_RETRY(::write(mNumber, content.data(), content.size())), "write"));
    }

    void sync() const { check(::fsync(mNumber), "sync"); }

private:
    size_t check(long result, const char* action) const
    {
        if (result >= 0)
            return result;
        const std::string reason = std::strerror(errno);
        throw Error(std::string("cannot ") + action + " " + mPath.string() + ": " + reason);
    }

    fs::path mPath;
    int mNumber;
};

} // namespace

std::optional<std::string> DiskFileStore::read(const std::string& name)
{
    if (!fs::exists(mFolder / name))
        return std::nullopt;
    return OpenFile(mFolder / name, O_RDONLY).readAll();
}

void DiskFileStore::write(const std::string& name, std::string_view content)
{
    const fs::path path = mFolder / name;
    const fs::path temporary = fs::path(path) += TEMPORARY_SUFFIX;
    fs::create_directories(path.parent_path());

    try {
        const OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        file.writeAll(content);
        file.sync();
        fs::rename(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new name is only as safe as the folder that holds it.
    OpenFile(path.parent_path(), O_RDONLY | O_DIRECTORY).sync();
}

void DiskFileStore::rename(const std::string& name, const std::string& newName)
{
    fs::rename(mFolder / name, mFolder / newName);
}

void DiskFileStore::remove(const std::string& name)
{
    fs::remove(mFolder / name);
}

std::vector<std::string> DiskFileStore::list(const std::string& folder)
{
    std::vector<std::string> names;
    if (!fs::exists(mFolder / folder))
        return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(mFolder / folder)) {
        if (entry.path().extension() != TEMPORARY_SUFFIX)
            names.push_back(folder + "/" + entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> MemoryFileStore::read(const std::string& name)
{
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional(found->second);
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
