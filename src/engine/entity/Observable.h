#pragma once

#include "engine/entity/Entity.h"

#include <cstdint>
#include <initializer_list>

namespace plinkaroo {

/// An entity that others subscribe to. A subscription ends by itself when either side is freed.
class Observable : public Entity {
public:
    ~Observable() override;

    /// To the given message types, on top of those it has already; to all when none is given.
    void subscribe(Entity& subscriber, std::initializer_list<int> messageTypes = {});
    /// From the given message types; from all when none is given.
    void unsubscribe(Entity& subscriber, std::initializer_list<int> messageTypes = {});

    /// Returns when every subscriber has acted, in the order in which they subscribed. One that
    /// subscribes meanwhile does not get this message.
    void notify(int messageType, std::any payload = {});

private:
    struct Subscription {
        Entity* subscriber; ///< null once it has ended
        std::uint64_t types;
    };

    std::vector<Subscription> mSubscriptions;
    int mNumDeliveries = 0;
};

} // namespace plinkaroo
