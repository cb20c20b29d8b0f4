/*
 * Plays random levels with the views attached until enough results are in, then frees the game and
 * expects every sprite back in the pool.
 */
#include "support/RandomPlay.h"

#include "app/Plinkaroo.h"
#include "view/ViewRig.h"

namespace plinkaroo {
namespace {

constexpr int RESULTS_PER_SHARD = 180;

class RandomPlayWithViews : public testing::TestWithParam<std::uint32_t> {
protected:
    RandomPlayWithViews() { Plinkaroo::extra = GetParam() % 4 >= 2; }
    ~RandomPlayWithViews() override { Plinkaroo::extra = false; }
};

TEST_P(RandomPlayWithViews, EveryAttemptIsDecidedAndLeavesNoSpriteBehind)
{
    const std::uint32_t seed = GetParam();
    ViewRig rig({.device = {.isMobile = seed % 2 == 1}, .seed = seed});
    runtime().spritePool.reserve(4096, 0);

    const RandomPlayRecord record = playRandomly(rig, seed, RESULTS_PER_SHARD);
    EXPECT_GT(record.numPassed, 0);
    EXPECT_GT(record.numRestarts, 0);

    rig.game().free();
    Entity::collectGarbage();
    EXPECT_EQ(runtime().spritePool.numInUse(), 0);
}

// Seeds 100 to 107, the end being left out. Odd ones play as a mobile device, and 102, 103, 106
// and 107 set the extra flag, so each combination runs twice.
INSTANTIATE_TEST_SUITE_P(Shards, RandomPlayWithViews, testing::Range(100U, 108U));

} // namespace
} // namespace plinkaroo
