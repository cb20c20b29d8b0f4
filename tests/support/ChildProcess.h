#pragma once

#include "support/Waiting.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace plinkaroo {

/// Runs an action in a process of its own, which never returns here.
inline pid_t inChildProcess(const std::function<bool()>& action)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(action() ? EXIT_SUCCESS : EXIT_FAILURE);
    return child;
}

/// Once a child has ended: its exit status, or the negated number of the signal that ended it.
inline std::optional<int> endOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) != child)
        return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

/// The end of a child, which is killed if it outlasts the patience; then the wait fails, naming it.
inline int waitForEndOf(pid_t child, const std::string& what,
                        Clock::duration patience = std::chrono::minutes(2))
{
    std::optional<int> end;
    try {
        waitUntil([&] { return (end = endOf(child)).has_value(); }, what, patience);
    } catch (const Error&) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        throw;
    }
    return *end;
}

} // namespace plinkaroo
