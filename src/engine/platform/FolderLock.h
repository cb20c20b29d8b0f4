#pragma once

#include <filesystem>
#include <string>

namespace plinkaroo {

/// Keeps every other process that asks for the same folder off it for as long as this object lives. The
/// lock is the kernel's, on a file in the folder, so that it goes with its process however that ends.
class FolderLock {
public:
    /// Makes the folder and the file if they are missing, and never blocks. Every user who reaches the
    /// folder may open the file, so that the lock keeps out the processes of other users too.
    FolderLock(const std::filesystem::path& folder, const std::string& fileName);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Another process holds the folder. Never so where the folder, or its disk, takes no lock: then
    /// nobody holds it, and every process plays as if it were alone.
    bool isHeldElsewhere() const { return mHeldElsewhere; }

private:
    int mNumber = -1;
    bool mHeldElsewhere = false;
};

} // namespace plinkaroo
