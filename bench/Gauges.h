#pragma once

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace plinkaroo {

/// CLOCK_MONOTONIC, the default, reads the same in every process.
inline double milliseconds(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

template <typename Action>
double millisecondsOf(Action action, clockid_t clock = CLOCK_MONOTONIC)
{
    const double start = milliseconds(clock);
    action();
    return milliseconds(clock) - start;
}

/// The most that this process has had resident so far.
inline double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024 / 1e6;
}

inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// How a measuring process hands a figure to the benchmark.
inline void report(const char* name, double value)
{
    std::printf("%s %f\n", name, value);
}

} // namespace plinkaroo
