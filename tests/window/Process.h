#pragma once

#include "support/Waiting.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plinkaroo {

/// Another program. It ends with this object at the latest, and has no more rights over files than an
/// ordinary user, also when root runs the tests.
class Process {
public:
    using Words = std::vector<std::string>;

    /// It gets no environment but the "NAME=value" given here.
    explicit Process(Words command, Words environment = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t id() const { return mId; }
    void signal(int number) const;
    /// From now on a write beyond that many bytes of a file fails, as on a disk that fills up.
    void limitFileSize(int numBytes) const;

    bool hasEnded();
    /// Gives its exit status, or the negated number of the signal that ended it. Fails, naming the program,
    /// when it outlasts the patience.
    int waitForEnd(Clock::duration patience = std::chrono::minutes(2));

    /// What it has written so far.
    std::string output() const { return mOutput.text(); }
    std::string errors() const { return mErrors.text(); }

private:
    /// A file in memory, which unlike a pipe never holds its writer up.
    struct Capture {
        Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        ~Capture();
        std::string text() const;

        int file;
    };

    std::string mName;
    Capture mOutput;
    Capture mErrors;
    pid_t mId = 0;
    std::optional<int> mStatus;
};

} // namespace plinkaroo
