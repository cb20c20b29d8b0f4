#pragma once

#include "workshop/bot/Table.h"

#include <functional>
#include <span>
#include <type_traits>

namespace plinkaroo {

/// Does a job for each of some levels in several processes, each at a Table of its own, and shows a
/// progress bar. The calling process must have no Runtime.
class Workers {
public:
    explicit Workers(int count) : mCount(count) {}

    /// The results come in the order of the levels. When a job fails it says why, the others go on,
    /// and in the end there is an Error.
    template <typename Result>
    std::vector<Result> map(std::span<const LevelData> levels,
                            const std::function<Result(Table&, const LevelData&)>& job) const
    {
        static_assert(std::is_trivially_copyable_v<Result>, "results cross from process to process");
        const SharedMemory memory(levels.size() * sizeof(Result));
        auto* results = static_cast<Result*>(memory.address);
        run(levels, [&](Table& table, size_t index) { results[index] = job(table, levels[index]); });
        return {results, results + levels.size()};
    }

private:
    /// Zeroed, and seen by the processes that are forked while it exists.
    struct SharedMemory {
        explicit SharedMemory(size_t numBytes);
        SharedMemory(const SharedMemory&) = delete;
        SharedMemory& operator=(const SharedMemory&) = delete;
        ~SharedMemory();

        size_t size;
        void* address;
    };

    void run(std::span<const LevelData> levels, const std::function<void(Table&, size_t)>& job) const;

    int mCount;
};

} // namespace plinkaroo
