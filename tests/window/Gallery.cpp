#include "window/Gallery.h"

#include "support/WholeGame.h"

#include <algorithm>

namespace plinkaroo {
namespace {

constexpr int SAME_COLOR = 16;
/// The rest may be in motion, or show another score.
constexpr double MIN_LIKENESS = 0.75;
/// Odd, so that the pixels that are compared do not line up in columns.
constexpr size_t SAMPLE_STEP = 7;

/// The share of the pixels that are the same.
double likeness(const Image& a, const Image& b)
{
    if (a.size != b.size)
        return 0;
    double numSame = 0;
    for (size_t i = 0; i < a.pixels.size(); i += SAMPLE_STEP)
        numSame += colorDistance(a.pixels[i], b.pixels[i]) <= SAME_COLOR;
    return numSame * SAMPLE_STEP / static_cast<double>(a.pixels.size());
}

} // namespace

int colorDistance(std::uint32_t a, std::uint32_t b)
{
    const auto inChannel = [&](int shift) {
        return std::abs(static_cast<std::uint8_t>(a >> shift) - static_cast<std::uint8_t>(b >> shift));
    };
    return std::max({inChannel(16), inChannel(8), inChannel(0)});
}

Image photograph(WholeGame& game)
{
    game.host().drawing = true;
    game.frames(1);
    game.host().drawing = false;
    return game.host().screenshot();
}

std::string Gallery::recognize(const Image& view) const
{
    // A fade through white must not pass for a picture with much white in it.
    const Image white{view.size, std::vector(view.pixels.size(), WHITE)};

    std::string found;
    double best = std::max(MIN_LIKENESS, likeness(view, white));
    for (const auto& [name, picture] : mPictures) {
        if (const double share = likeness(view, picture); share > best) {
            best = share;
            found = name;
        }
    }
    return found;
}

} // namespace plinkaroo
