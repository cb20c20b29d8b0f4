#include "engine/platform/Storage.h"

#include "engine/platform/FileStore.h"

#include <nlohmann/json.hpp>

namespace plinkaroo {

Storage::Storage(FileStore& files, const std::string& name) : mFiles(files), mFileName(name + ".json")
{
    const std::optional<std::string> content = mFiles.read(mFileName);
    if (!content)
        return;

    try {
        mFields = nlohmann::json::parse(*content).get<decltype(mFields)>();
    } catch (const nlohmann::json::exception&) {
        moveAside();
    }
}

void Storage::moveAside()
{
    std::string newName = mFileName + ".damaged";
    for (int number = 2; mFiles.read(newName); ++number)
        newName = mFileName + ".damaged" + std::to_string(number);
    mFiles.rename(mFileName, newName);
}

std::optional<std::string> Storage::get(const std::string& field) const
{
    const auto found = mFields.find(field);
    return found == mFields.end() ? std::nullopt : std::optional(found->second);
}

void Storage::flush()
{
    mFiles.write(mFileName, nlohmann::json(mFields).dump());
}

} // namespace plinkaroo
