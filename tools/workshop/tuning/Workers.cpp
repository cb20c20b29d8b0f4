/*
 * Forks worker processes that share out the levels through a counter in shared memory, while the
 * parent draws progress and reaps them. Results and counts reach the parent only through mappings
 * made before the fork. A job that throws is reported by its worker and left out of the done
 * count, from which the parent raises its Error.
 */
#include "workshop/tuning/Workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace plinkaroo {
namespace {

constexpr size_t BAR_WIDTH = 40;
constexpr auto BAR_INTERVAL = std::chrono::milliseconds(100);

struct Counters {
    std::atomic<size_t> begun;
    std::atomic<size_t> done;
};

/// On one line of a terminal, or else with a line for each step of the bar.
class ProgressBar {
public:
    explicit ProgressBar(size_t total) : mTotal(total) {}
    ~ProgressBar() { std::cerr << (mIsTerminal ? "\n" : ""); }

    void show(size_t done)
    {
        // Rounds down, so 3 of 7 levels fill 120 / 7 = 17 cells, and the bar is full only when all
        // are done.
        const size_t filled = BAR_WIDTH * done / mTotal;
        if (std::exchange(mFilled, filled) == filled && !mIsTerminal)
            return;
        std::cerr << '[' << std::string(filled, '#') << std::string(BAR_WIDTH - filled, '.') << "] " << done
                  << '/' << mTotal << (mIsTerminal ? '\r' : '\n');
    }

private:
    bool mIsTerminal = isatty(STDERR_FILENO) != 0;
    size_t mTotal;
    size_t mFilled = 0;
};

/// Never returns into the caller's stack, which belongs to the parent.
[[noreturn]] void work(std::span<const LevelData> levels, const std::function<void(Table&, size_t)>& job,
                       Counters& counters) noexcept
{
    Table table;
    // The atomic increment hands each index to just one process; a worker stops at its first index
    // past the end.
    for (size_t index; (index = counters.begun++) < levels.size();) {
        try {
            job(table, index);
            ++counters.done;
        } catch (const std::exception& error) {
            std::cerr << "\nlevel " << levels[index].meta.id << ": " << error.what() << '\n';
        }
    }
    std::exit(EXIT_SUCCESS);
}

} // namespace

Workers::SharedMemory::SharedMemory(size_t numBytes)
    : size(numBytes), address(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
{
    if (address == MAP_FAILED)
        throw Error("cannot share memory with the workers");
}

Workers::SharedMemory::~SharedMemory()
{
    munmap(address, size);
}

void Workers::run(std::span<const LevelData> levels, const std::function<void(Table&, size_t)>& job) const
{
    const SharedMemory memory(sizeof(Counters));
    Counters& counters = *std::construct_at(static_cast<Counters*>(memory.address));

    // Text still buffered here would be copied into each child and printed again when it exits.
    std::cout.flush();
    for (int i = 0; i < mCount; ++i) {
        if (fork() == 0)
            work(levels, job, counters);
    }

    ProgressBar bar(levels.size());
    // Gives 0 while children run and a process id for each one reaped; -1, with none left, ends
    // the loop.
    while (waitpid(-1, nullptr, WNOHANG) >= 0) {
        std::this_thread::sleep_for(BAR_INTERVAL);
        bar.show(counters.done);
    }
    if (counters.done < levels.size())
        throw Error(std::to_string(levels.size() - counters.done) + " of the levels failed");
}

} // namespace plinkaroo
