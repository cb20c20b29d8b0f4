#include "bake/support/Parallel.h"

#include "bake/support/Words.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace plinkaroo {
namespace {

/// Those of the machine, or as many as the build that runs the baker may take, if that is fewer.
int numCores()
{
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const char* level = std::getenv("CMAKE_BUILD_PARALLEL_LEVEL");
    const std::optional<double> allowed = level ? readNumber(level) : std::nullopt;
    return allowed && *allowed >= 1 && *allowed < cores ? static_cast<int>(*allowed) : cores;
}

std::atomic<int> idleCores = numCores() - 1;

bool claimCore()
{
    if (--idleCores >= 0)
        return true;
    ++idleCores;
    return false;
}

} // namespace

void forEachInParallel(size_t count, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next = 0;
    std::vector<std::exception_ptr> failures(count);
    const auto doNext = [&] {
        const size_t index = next++;
        try {
            if (index < count)
                work(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };

    std::vector<std::jthread> workers;
    while (next < count) {
        while (next + 1 < count && workers.size() + 1 < count && claimCore()) {
            workers.emplace_back([&] {
                while (next < count)
                    doNext();
                ++idleCores;
            });
        }
        doNext();
    }
    // This thread's core is idle while it waits for the others.
    ++idleCores;
    workers.clear();
    --idleCores;

    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace plinkaroo
