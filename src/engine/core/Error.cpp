/*
 * Collects bare return addresses with libbacktrace and turns them into readable lines only on
 * request.
 */
#include "engine/core/Error.h"

#include "engine/core/Strings.h"

#include <backtrace.h>

namespace plinkaroo {
namespace {

// Failures are swallowed, so a trace without debug info comes out poorer instead of failing.
void ignoreError(void*, const char*, int) {}

backtrace_state* debugInfo()
{
    // Made once and kept for good, as libbacktrace cannot free a state. The 1 allows use from
    // several threads.
    static backtrace_state* const state = backtrace_create_state(nullptr, 1, ignoreError, nullptr);
    return state;
}

int appendFrame(void* text, std::uintptr_t address, const char* file, int line, const char* function)
{
    std::string& out = *static_cast<std::string*>(text);
    out += function ? demangle(function) : "address " + std::to_string(address);
    if (file)
        out += std::string(" at ") + file + ":" + std::to_string(line);
    out += '\n';
    // Anything but 0 would end the walk.
    return 0;
}

} // namespace

StackTrace StackTrace::current()
{
    const auto note = [](void* addresses, std::uintptr_t address) {
        static_cast<std::vector<std::uintptr_t>*>(addresses)->push_back(address);
        return 0;
    };
    StackTrace trace;
    // The 1 skips the frame of current() itself.
    backtrace_simple(debugInfo(), 1, note, ignoreError, &trace.mAddresses);
    return trace;
}

std::string StackTrace::toString() const
{
    std::string text;
    for (const std::uintptr_t address : mAddresses)
        backtrace_pcinfo(debugInfo(), address, appendFrame, ignoreError, &text);
    return text;
}

} // namespace plinkaroo
