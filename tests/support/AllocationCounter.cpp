#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t numAllocations = 0;

} // namespace

std::int64_t plinkaroo::allocationsSoFar()
{
    return numAllocations;
}

#ifdef PLINKAROO_SANITIZED

// AddressSanitizer keeps its own operators, and with them its checks, and calls this for each allocation.
extern "C" void __sanitizer_malloc_hook(const volatile void* /*memory*/, size_t /*size*/)
{
    ++numAllocations;
}

#else

void* operator new(size_t size)
{
    ++numAllocations;
    if (void* memory = std::malloc(size > 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept
{
    std::free(memory);
}

#endif
