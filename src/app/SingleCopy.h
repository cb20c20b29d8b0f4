#pragma once

#include "engine/platform/SdlPlatform.h"

namespace plinkaroo {

/// One copy of the game owns its data folder, from before anything in it is read or written until the
/// process ends, in whatever way it ends.
class SingleCopy {
public:
    SingleCopy() = delete;

    /// Whether this copy may play. When another copy holds the folder, this one has told the player so in
    /// a small window of its own, which the player has closed or which has closed itself, and must end
    /// without touching the folder. A folder that takes no lock is played on as if no other copy could be.
    /// The notice's text and typeface come from the pack.
    static bool claimDataFolder(const SdlPlatform::Options& window, ByteView pack);

    /// The file in the data folder whose lock the playing copy holds.
    static constexpr const char* LOCK_FILE = "plinkaroo.lock";
    /// How long the notice stays, unless the player closes it first.
    static constexpr double NOTICE_SECONDS = 5;
};

} // namespace plinkaroo
