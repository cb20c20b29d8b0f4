/*
 * Delivers messages to subscribers, each of which has a 64-bit mask with one bit per message type.
 * The link is kept on both sides, in mSubscriptions and in the subscriber's mObserved, so that
 * whichever goes first can cut it. Ended subscriptions stay as empty entries while a delivery
 * runs, because notify() goes by index.
 */
#include "engine/entity/Observable.h"

#include <algorithm>

namespace plinkaroo {
namespace {

std::uint64_t bitOf(int messageType)
{
    require(messageType >= 0 && messageType < 64, "message type out of range");
    return std::uint64_t{1} << messageType;
}

std::uint64_t maskOf(std::initializer_list<int> messageTypes)
{
    std::uint64_t mask = 0;
    for (const int messageType : messageTypes)
        mask |= bitOf(messageType);
    // No types means all of them: {} gives 64 ones, while {1, 3} gives 10.
    return mask != 0 ? mask : ~mask;
}

} // namespace

Observable::~Observable()
{
    for (const Subscription& subscription : mSubscriptions) {
        if (subscription.subscriber)
            std::erase(subscription.subscriber->mObserved, this);
    }
}

void Observable::subscribe(Entity& subscriber, std::initializer_list<int> messageTypes)
{
    if (subscriber.isFreed())
        return;
    if (mNumDeliveries == 0)
        std::erase_if(mSubscriptions, [](const Subscription& ended) { return !ended.subscriber; });

    const auto found = std::ranges::find(mSubscriptions, &subscriber, &Subscription::subscriber);
    if (found != mSubscriptions.end()) {
        found->types |= maskOf(messageTypes);
        return;
    }
    mSubscriptions.push_back({&subscriber, maskOf(messageTypes)});
    subscriber.mObserved.push_back(this);
}

void Observable::unsubscribe(Entity& subscriber, std::initializer_list<int> messageTypes)
{
    const auto found = std::ranges::find(mSubscriptions, &subscriber, &Subscription::subscriber);
    if (found == mSubscriptions.end())
        return;

    found->types &= ~maskOf(messageTypes);
    // A mask of 6 holds types 1 and 2: dropping 1 leaves 4, and dropping 2 as well leaves 0, which
    // ends the subscription. With no bit set, notify() passes over the null subscriber.
    if (found->types == 0) {
        found->subscriber = nullptr;
        std::erase(subscriber.mObserved, this);
    }
}

void Observable::notify(int messageType, std::any payload)
{
    Message message{messageType, this, std::move(payload)};
    const std::uint64_t bit = bitOf(messageType);

    ++mNumDeliveries;
    // Looks up each entry afresh, since a receiver may subscribe another entity and make the
    // vector reallocate.
    for (size_t i = 0, count = mSubscriptions.size(); i < count && !isFreed(); ++i) {
        if (mSubscriptions[i].types & bit)
            mSubscriptions[i].subscriber->onMessage(message);
    }
    --mNumDeliveries;
}

} // namespace plinkaroo
