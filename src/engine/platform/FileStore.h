#pragma once

#include "engine/core/Error.h"

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

/// Something that the store will not read or write as a file: a link, a folder, a pipe or a device, or a
/// file larger than its reader takes.
class StrangeEntry : public Error {
public:
    using Error::Error;
};

/// What a read makes of a link at the name itself. One on the way to the name is never followed.
enum class LinkAtName { Refused, Followed };

/// The application's own files, by names like "reports/1.json". A failure throws.
///
/// Nothing outside its folder is ever reached, but for the regular file behind a link at a name that is
/// read with LinkAtName::Followed.
class FileStore {
public:
    static constexpr size_t NO_LIMIT = std::numeric_limits<size_t>::max();

    virtual ~FileStore() = default;

    /// Nothing when there is no such entry, and a StrangeEntry when there is one that is not a regular
    /// file of at most maxSize bytes, nor, where followed, a link to one, or that may not be read. Never
    /// blocks.
    virtual std::optional<std::string> read(const std::string& name, size_t maxSize, LinkAtName link) = 0;
    std::optional<std::string> read(const std::string& name, size_t maxSize)
    {
        return read(name, maxSize, LinkAtName::Refused);
    }
    std::optional<std::string> read(const std::string& name) { return read(name, NO_LIMIT); }
    /// Whether there is an entry of any kind at the name. Reads nothing.
    virtual bool exists(const std::string& name) = 0;
    /// Whenever the process or the disk gives out, the file has its old content or its new, whole. The file
    /// is made new, so that whatever lay at its name before, a link among them, is replaced and not written.
    virtual void write(const std::string& name, std::string_view content) = 0;
    /// Throws when there is nothing at the name.
    virtual void rename(const std::string& name, const std::string& newName) = 0;
    virtual void remove(const std::string& name) = 0;
    /// The full names of the regular files in a folder that have no other name, in order. Nothing when the
    /// folder is a link.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
};

/// Until it is whole, the file of a write has a name of its own, the name it is for followed by a dot,
/// 16 hexadecimal digits and ".tmp". Such files are never listed, and those that writes cut short by
/// the end of their process leave are removed by later writes to the same folder.
class DiskFileStore final : public FileStore {
public:
    /// The folder is made by the first write.
    explicit DiskFileStore(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    using FileStore::read;
    std::optional<std::string> read(const std::string& name, size_t maxSize, LinkAtName link) override;
    bool exists(const std::string& name) override;
    void write(const std::string& name, std::string_view content) override;
    void rename(const std::string& name, const std::string& newName) override;
    void remove(const std::string& name) override;
    std::vector<std::string> list(const std::string& folder) override;

private:
    std::filesystem::path mFolder;
};

class MemoryFileStore final : public FileStore {
public:
    using FileStore::read;
    /// There are no links here.
    std::optional<std::string> read(const std::string& name, size_t maxSize, LinkAtName link) override;
    bool exists(const std::string& name) override { return files.contains(name); }
    void write(const std::string& name, std::string_view content) override;
    void rename(const std::string& name, const std::string& newName) override;
    void remove(const std::string& name) override { files.erase(name); }
    std::vector<std::string> list(const std::string& folder) override;

    std::map<std::string, std::string> files;
    /// Every write fails.
    bool full = false;
};

} // namespace plinkaroo
