#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace plinkaroo {

class GpuTexture;

/// A texture that another thread is to make. Whoever needs it before that thread has begun on it makes it
/// there and then, so that it never waits behind what was asked for before it. Copies share one texture.
class PendingTexture {
public:
    using Make = std::function<std::unique_ptr<GpuTexture>()>;

    /// Nothing to wait for.
    PendingTexture() = default;
    /// To be made by `make`, which may throw.
    explicit PendingTexture(Make make);
    /// What `make` gives, or throws, made at once.
    static PendingTexture madeNow(const Make& make);

    bool valid() const { return mState != nullptr; }
    /// Of a valid one: whether get() would not wait.
    bool isReady() const;
    /// Makes it here unless its making has begun, and else waits for it. Throws what making it threw, or a
    /// std::future_error where it has been given up. Leaves this one invalid.
    std::unique_ptr<GpuTexture> get();

    /// For the thread that makes it: the means, unless another has them already. Whoever takes them gives
    /// the result to fulfil() or fail().
    std::optional<Make> claim();
    void fulfil(std::unique_ptr<GpuTexture> texture);
    /// With the exception being handled.
    void fail();
    /// It will not be made: get() hears so, unless its making has begun.
    void giveUp();

private:
    struct State;

    /// Unless it is claimed already.
    void makeHere();

    std::shared_ptr<State> mState;
};

} // namespace plinkaroo
