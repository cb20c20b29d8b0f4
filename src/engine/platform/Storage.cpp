#include "engine/platform/Storage.h"

#include "engine/platform/FileStore.h"

#include <nlohmann/json.hpp>

namespace plinkaroo {

Storage::Storage(FileStore& files, const std::string& name) : mFiles(files), mFileName(name + ".json")
{
    try {
        // Earlier releases read a file behind a link, and so does this one. The next flush replaces the link.
        if (const std::optional<std::string> content =
                mFiles.read(mFileName, MAX_FILE_SIZE, LinkAtName::Followed))
            mFields = nlohmann::json::parse(*content).get<decltype(mFields)>();
    } catch (const StrangeEntry&) {
        keepAside();
    } catch (const nlohmann::json::exception&) {
        keepAside();
    }
}

void Storage::keepAside()
{
    // Only looked at, so that none of what earlier runs have kept aside is read again.
    std::string newName = mFileName + ".damaged";
    for (int number = 2; mFiles.exists(newName); ++number)
        newName = mFileName + ".damaged" + std::to_string(number);
    mFiles.rename(mFileName, newName);
    mFields.clear();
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
