#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace plinkaroo {

using Callback = std::function<void()>;

/// Keeps a listener connected to its Signal. Either may go first.
using Connection = std::shared_ptr<void>;

/// Calls its listeners in the order in which they connected.
template <typename Argument>
class Signal {
public:
    using Listener = std::function<void(Argument)>;

    [[nodiscard]] Connection connect(Listener listener)
    {
        auto shared = std::make_shared<Listener>(std::move(listener));
        mListeners.push_back(shared);
        return shared;
    }

    /// Listeners may connect and disconnect meanwhile, but not emit.
    void emit(Argument argument)
    {
        emit(argument, [] { return false; });
    }

    /// Ends early once `isDone` answers true.
    template <typename Test>
    void emit(Argument argument, Test isDone)
    {
        std::erase_if(mListeners, [](const auto& listener) { return listener.expired(); });
        for (size_t i = 0, count = mListeners.size(); i < count && !isDone(); ++i) {
            if (const auto listener = mListeners[i].lock())
                (*listener)(argument);
        }
    }

    bool isConnected(const Connection& connection) const
    {
        return std::ranges::any_of(mListeners, [&](const auto& listener) {
            return !listener.expired() && !listener.owner_before(connection) &&
                   !connection.owner_before(listener);
        });
    }

private:
    std::vector<std::weak_ptr<Listener>> mListeners;
};

} // namespace plinkaroo
