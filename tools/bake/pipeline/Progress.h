#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace plinkaroo {

/// Counts finished jobs: on one line of a terminal, or else with a line for each tenth. Threads may share
/// one.
class Progress {
public:
    Progress(std::ostream& out, bool isTerminal, size_t total)
        : mOut(out), mIsTerminal(isTerminal), mTotal(total)
    {}

    void finished(const std::string& name);

private:
    std::mutex mMutex;
    std::ostream& mOut;
    bool mIsTerminal;
    size_t mTotal;
    size_t mDone = 0;
};

} // namespace plinkaroo
