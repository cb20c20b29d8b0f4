#pragma once

#include "engine/entity/Observable.h"

namespace plinkaroo {

/// The player's balances. Subscribers hear of a change in the tick that follows it.
class User final : public Observable {
public:
    PLINKAROO_ENTITY(User, 3);

    static constexpr int MSG_ON_CHANGE = 1;
    static constexpr int MAX_LIVES = 5;
    /// Seconds from one life to the next.
    static constexpr int REFILL_INTERVAL = 300;

    User();

    int lives() const { return mLives; }
    int gold() const { return mGold; }
    int refillCountdown() const { return mRefillCountdown; }

private:
    enum Change { GOLD = 1, LIVES = 2, REFILL_COUNTDOWN = 4 };

    void onAdd() override;
    void onTick(double dt) override;

    int mLives = 0;
    int mGold = 0;
    int mRefillCountdown = 0;
    int mChanges = 0;
};

} // namespace plinkaroo
