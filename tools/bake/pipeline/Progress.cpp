/*
 * Counts a finished job under a lock, then rewrites the terminal's line or, elsewhere, prints one
 * when another tenth is reached.
 */
#include "bake/pipeline/Progress.h"

namespace plinkaroo {

void Progress::finished(const std::string& name)
{
    constexpr std::string_view CLEAR_LINE = "\r\x1b[K";
    constexpr size_t NUM_REPORTS = 10;

    const std::scoped_lock lock(mMutex);
    // Of 25 jobs the third prints, as 20 / 25 is 0 but 30 / 25 is 1.
    const size_t reported = mDone * NUM_REPORTS / mTotal;
    const std::string line = "[" + std::to_string(++mDone) + "/" + std::to_string(mTotal) + "] " + name;
    if (mIsTerminal)
        mOut << CLEAR_LINE << (mDone < mTotal ? line : "") << std::flush;
    else if (mDone * NUM_REPORTS / mTotal > reported)
        mOut << line << '\n' << std::flush;
}

} // namespace plinkaroo
