/*
 * Serves the memory of voices from one shared pool. The pool has no lock, so voices must be made
 * and destroyed on one thread.
 */
#include "engine/audio/AudioDevice.h"

#include <memory_resource>

namespace plinkaroo {
namespace {

std::pmr::memory_resource& voicePool()
{
    static std::pmr::unsynchronized_pool_resource pool;
    return pool;
}

} // namespace

void* Voice::operator new(size_t size)
{
    return voicePool().allocate(size);
}

void Voice::operator delete(void* memory, size_t size)
{
    voicePool().deallocate(memory, size);
}

} // namespace plinkaroo
