/*
 * Starts a program by fork and exec, with its output and errors going to files in memory that can
 * be read while it runs. The end is collected once and kept in mStatus, which the other methods
 * consult: while it is empty the id still belongs to this child, and after that it must not be
 * signalled or waited for.
 */
#include "window/Process.h"

#include "support/ChildProcess.h"

#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace plinkaroo {
namespace {

// The status that shells use too when a command cannot be found.
constexpr int COMMAND_NOT_FOUND = 127;

// The pointers lead into the words themselves, which must stay alive and unchanged until the exec.
std::vector<char*> nullTerminated(Process::Words& words)
{
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// Close-on-exec keeps this descriptor out of started programs. The copies that dup2() makes lack
// the flag, so they remain as standard output and standard error.
Process::Capture::Capture() : file(::memfd_create("capture", MFD_CLOEXEC))
{
    require(file >= 0, "cannot make a file in memory");
}

Process::Capture::~Capture()
{
    ::close(file);
}

std::string Process::Capture::text() const
{
    // Opening the file anew through /proc gives a separate read position at its start, so reading
    // does not disturb where the program writes next.
    std::ifstream stream("/proc/self/fd/" + std::to_string(file));
    return {std::istreambuf_iterator(stream), {}};
}

Process::Process(Words command, Words environment) : mName(command.front())
{
    // Built before the fork, so the child has no memory to allocate between fork and exec.
    const std::vector<char*> arguments = nullTerminated(command);
    const std::vector<char*> variables = nullTerminated(environment);

    mId = ::fork();
    require(mId >= 0, "cannot start a process");
    if (mId > 0)
        return;

    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    // An ignored signal stays ignored across exec. A write beyond limitFileSize() therefore
    // returns an error instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    ::dup2(mOutput.file, STDOUT_FILENO);
    ::dup2(mErrors.file, STDERR_FILENO);
    ::execvpe(arguments.front(), arguments.data(), variables.data());
    ::_exit(COMMAND_NOT_FOUND);
}

Process::~Process()
{
    // Does nothing once the end has been collected. Otherwise the wait that follows is short and
    // leaves no zombie behind.
    signal(SIGKILL);
    if (!mStatus)
        ::waitpid(mId, nullptr, 0);
}

void Process::signal(int number) const
{
    // Once it has been waited for, its id may be another's.
    if (!mStatus)
        ::kill(mId, number);
}

void Process::limitFileSize(int numBytes) const
{
    // Lowers the soft and the hard limit alike, so the program cannot simply raise its own again.
    const rlimit limit{static_cast<rlim_t>(numBytes), static_cast<rlim_t>(numBytes)};
    require(::prlimit(mId, RLIMIT_FSIZE, &limit, nullptr) == 0, "cannot limit the size of files");
}

bool Process::hasEnded()
{
    // The system hands out an exit status just once, so it is stored and not asked for again.
    if (!mStatus)
        mStatus = endOf(mId);
    return mStatus.has_value();
}

int Process::waitForEnd(Clock::duration patience)
{
    waitUntil([this] { return hasEnded(); }, "the end of " + mName, patience);
    return *mStatus;
}

} // namespace plinkaroo
