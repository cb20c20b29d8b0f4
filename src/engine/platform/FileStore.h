#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinkaroo {

/// The application's own files, by names like "reports/1.json". A failure throws.
class FileStore {
public:
    virtual ~FileStore() = default;

    /// Nothing when there is no such file.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    /// Whenever the process or the disk gives out, the file has its old content or its new, whole.
    virtual void write(const std::string& name, std::string_view content) = 0;
    virtual void rename(const std::string& name, const std::string& newName) = 0;
    virtual void remove(const std::string& name) = 0;
    /// The full names of the files in a folder, in order.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
};

class DiskFileStore final : public FileStore {
public:
    /// The folder is made by the first write.
    explicit DiskFileStore(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view content) override;
    void rename(const std::string& name, const std::string& newName) override;
    void remove(const std::string& name) override;
    std::vector<std::string> list(const std::string& folder) override;

private:
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";

    std::filesystem::path mFolder;
};

class MemoryFileStore final : public FileStore {
public:
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, std::string_view content) override;
    void rename(const std::string& name, const std::string& newName) override;
    void remove(const std::string& name) override { files.erase(name); }
    std::vector<std::string> list(const std::string& folder) override;

    std::map<std::string, std::string> files;
    /// Every write fails.
    bool full = false;
};

} // namespace plinkaroo
