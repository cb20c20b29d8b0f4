/*
 * Claims the data folder in the test's own process and then has a child process look at the same
 * lock file, since the claim has to outlast the call that made it.
 */
#include "app/SingleCopy.h"
#include "engine/assets/AssetPack.h"
#include "engine/platform/FolderLock.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace plinkaroo {
namespace {

TEST(SingleCopy, ACopyThatMayPlayGoesOnHoldingItsFolderAfterTheClaim)
{
    const TemporaryFolder home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const SdlPlatform::Options window{.title = "game", .dataFolder = "game"};
    ASSERT_TRUE(SingleCopy::claimDataFolder(window, embeddedPack()));
    ::unsetenv("XDG_DATA_HOME");

    // The look's result returns as the child's exit status.
    const pid_t other = inChildProcess(
        [&] { return FolderLock(home.path() / "game", SingleCopy::LOCK_FILE).isHeldElsewhere(); });
    EXPECT_EQ(waitForEndOf(other, "another copy's look at the folder"), EXIT_SUCCESS);
}

} // namespace
} // namespace plinkaroo
