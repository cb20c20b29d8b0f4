#pragma once

#include <map>
#include <optional>
#include <string>

namespace plinkaroo {

class FileStore;

/// Text fields that last from run to run, as a JSON object in the file `<name>.json`.
class Storage {
public:
    /// Reads the file, or the file that a link in its place leads to. One that does not parse or may not be
    /// read, or anything in its place that is neither a file of a size that the fields could have nor a
    /// link to one, is kept aside and counts as empty.
    Storage(FileStore& files, const std::string& name);

    std::optional<std::string> get(const std::string& field) const;
    void set(const std::string& field, std::string text) { mFields[field] = std::move(text); }
    /// Writes all fields, or throws and leaves the file as it was.
    void flush();
    /// Moves the file aside, under a name that nothing has yet, where it stays, and starts empty.
    void keepAside();

private:
    /// Far beyond what the fields of this game hold.
    static constexpr size_t MAX_FILE_SIZE = 1 << 20;

    FileStore& mFiles;
    std::string mFileName;
    std::map<std::string, std::string> mFields;
};

} // namespace plinkaroo
