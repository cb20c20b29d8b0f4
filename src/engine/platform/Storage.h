#pragma once

#include <map>
#include <optional>
#include <string>

namespace plinkaroo {

class FileStore;

/// Text fields that last from run to run, as a JSON object in the file `<name>.json`.
class Storage {
public:
    /// Reads the file. One that does not parse is moved aside and counts as empty.
    Storage(FileStore& files, const std::string& name);

    std::optional<std::string> get(const std::string& field) const;
    void set(const std::string& field, std::string text) { mFields[field] = std::move(text); }
    /// Writes all fields, or throws and leaves the file as it was.
    void flush();

private:
    void moveAside();

    FileStore& mFiles;
    std::string mFileName;
    std::map<std::string, std::string> mFields;
};

} // namespace plinkaroo
