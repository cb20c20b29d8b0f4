#include "bake/support/Parallel.h"

#include <atomic>
#include <thread>
#include <vector>

namespace plinkaroo {
namespace {

std::atomic<int> idleCores = static_cast<int>(std::thread::hardware_concurrency()) - 1;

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
