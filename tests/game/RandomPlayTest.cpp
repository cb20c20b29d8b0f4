#include "support/RandomPlay.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

/// For a long soak, set PLINKAROO_SOAK to the number of results that each shard is to play.
int resultsPerShard()
{
    const char* soak = std::getenv("PLINKAROO_SOAK");
    return soak ? std::stoi(soak) : 250;
}

RandomPlayRecord playOn(std::uint32_t seed, int numResults)
{
    GameRig rig({.device = {.device = {.isMobile = seed % 2 == 1}, .seed = seed}});
    return playRandomly(rig, seed, numResults);
}

class RandomPlay : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlay, EveryAttemptIsDecidedAndDropsExactlyWhatIsCutOff)
{
    const int numResults = resultsPerShard();
    const RandomPlayRecord record = playOn(GetParam(), numResults);

    // The play must have been worth the name.
    EXPECT_GT(record.numPassed, numResults / 10);
    EXPECT_LT(record.numPassed, numResults * 9 / 10);
    EXPECT_GT(record.numRestarts, numResults / 10);
    EXPECT_GT(record.numDropped, numResults);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomPlay, testing::Range(1U, 9U));

TEST(RepeatedPlay, SameSeedAndInputGiveTheSameScores)
{
    const RandomPlayRecord first = playOn(77, 20);
    EXPECT_EQ(playOn(77, 20), first);
    EXPECT_NE(playOn(78, 20).scores, first.scores);
}

} // namespace
} // namespace plinkaroo
