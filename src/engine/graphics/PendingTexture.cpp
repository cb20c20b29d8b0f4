/*
 * Lets several holders share one texture, whose making is claimed under a mutex by at most one of
 * them and delivered through a promise. claim() empties the shared `make`, and its taker ends with
 * fulfil() or fail(); giveUp() claims it only to store an error. get() first tries to make it,
 * then waits on the future.
 */
#include "engine/graphics/PendingTexture.h"

#include "engine/graphics/Gpu.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace plinkaroo {

struct PendingTexture::State {
    std::mutex mutex;
    /// Empty once somebody has claimed it.
    Make make;
    std::promise<std::unique_ptr<GpuTexture>> made;
    // Must stay below `made`: members are initialised in order, and this one asks the promise for
    // its future.
    std::future<std::unique_ptr<GpuTexture>> result = made.get_future();
};

PendingTexture::PendingTexture(Make make) : mState(std::make_shared<State>())
{
    mState->make = std::move(make);
}

PendingTexture PendingTexture::madeNow(const Make& make)
{
    PendingTexture texture(make);
    texture.makeHere();
    return texture;
}

bool PendingTexture::isReady() const
{
    using namespace std::chrono_literals;
    return mState->result.wait_for(0s) == std::future_status::ready;
}

std::unique_ptr<GpuTexture> PendingTexture::get()
{
    makeHere();
    // The local copy keeps the promise and future alive during the wait, and this handle is
    // invalid even if get() throws.
    const std::shared_ptr<State> state = std::exchange(mState, {});
    return state->result.get();
}

void PendingTexture::makeHere()
{
    if (const std::optional<Make> make = claim()) {
        try {
            fulfil((*make)());
        } catch (...) {
            fail();
        }
    }
}

std::optional<PendingTexture::Make> PendingTexture::claim()
{
    const std::scoped_lock lock(mState->mutex);
    if (!mState->make)
        return std::nullopt;
    return std::exchange(mState->make, {});
}

void PendingTexture::fulfil(std::unique_ptr<GpuTexture> texture)
{
    mState->made.set_value(std::move(texture));
}

void PendingTexture::fail()
{
    mState->made.set_exception(std::current_exception());
}

void PendingTexture::giveUp()
{
    if (claim())
        mState->made.set_exception(
            std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
}

} // namespace plinkaroo
