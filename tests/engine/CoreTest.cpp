/*
 * Runs the codecs, the grouping of digits and the easing curves on small fixed inputs; the tests
 * share no state.
 */
#include "engine/core/Bytes.h"
#include "engine/core/Ease.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

namespace plinkaroo {
namespace {

TEST(Codecs, Base64MatchesTheStandardAndRefusesOtherText)
{
    // One byte ends in two padding signs, two bytes in one, and a multiple of three in none. The
    // last pair reaches the signs + and /.
    for (const auto& [plain, encoded] :
         {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}}) {
        EXPECT_EQ(encodeBase64(asBytes(plain)), encoded);
        EXPECT_EQ(asText(decodeBase64(encoded)), plain);
    }
    EXPECT_THROW(decodeBase64("Zm9v YmFy"), Error);
}

TEST(Codecs, AZlibStreamThatIsCutShortIsAnError)
{
    const Bytes plain(200'000, 7);
    Bytes stream = deflateBytes(plain);
    EXPECT_EQ(inflateBytes(stream), plain);
    // The last byte belongs to the checksum that ends a zlib stream, so all the data is there and
    // the stream must still be refused.
    stream.pop_back();
    EXPECT_THROW(inflateBytes(stream), Error);
}

TEST(Numbers, DigitsAreGroupedInThreesFromTheRight)
{
    for (const auto& [number, text] :
         {std::pair(0, "0"), {999, "999"}, {1000, "1 000"}, {-123456, "-123 456"}})
        EXPECT_EQ(groupDigits(number), text);
}

TEST(Easing, OnlyTheSwingingCurvesPassTheirEnd)
{
    const auto peakOf = [](Ease ease) {
        double peak = 0;
        for (int i = 0; i <= 1000; ++i)
            peak = std::max(peak, ease(i / 1000.0));
        return peak;
    };
    // 1 - 0.5² is 0.75; in the next line, half of (2 · 0.25)² is 0.125.
    EXPECT_DOUBLE_EQ(Ease::powOut(2)(0.5), 0.75);
    EXPECT_DOUBLE_EQ(Ease::powInOut(2)(0.25), 0.125);
    EXPECT_EQ(peakOf(Ease::powOut(5)), 1);
    EXPECT_NEAR(peakOf(Ease::backOut(0.1)), 1.1, 0.001);
    EXPECT_GT(peakOf(Ease::elasticOut(0.3)), 1.3);
}

} // namespace
} // namespace plinkaroo
