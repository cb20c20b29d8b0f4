/*
 * Sets the starting balances when added and marks them all as changed, so the first tick sends a
 * message; the flags are cleared before each notification.
 */
#include "app/User.h"

#include <utility>

namespace plinkaroo {
namespace {

constexpr int STARTING_LIVES = 3;
constexpr int STARTING_GOLD = 100;

} // namespace

User::User()
{
    becomeLive(ENTITY_TYPE);
    name = "scene.User";
}

void User::onAdd()
{
    mLives = STARTING_LIVES;
    mGold = STARTING_GOLD;
    mRefillCountdown = REFILL_INTERVAL;
    mChanges = GOLD | LIVES | REFILL_COUNTDOWN;
}

void User::onTick(double /*dt*/)
{
    if (std::exchange(mChanges, 0) != 0)
        notify(MSG_ON_CHANGE);
}

} // namespace plinkaroo
