#pragma once

#include "engine/graphics/Image.h"

#include <map>
#include <string>

namespace plinkaroo {

class WholeGame;

/// The largest difference in red, green or blue, from 0 to 255.
int colorDistance(std::uint32_t a, std::uint32_t b);
/// Lets a rendering game draw one frame.
Image photograph(WholeGame& game);

/// Named pictures of the headless game, by which the scenes in a real window are known whatever the art.
class Gallery {
public:
    void add(const std::string& name, Image picture) { mPictures.emplace(name, std::move(picture)); }

    /// The name of the picture that is most like it, or "" when none comes close.
    std::string recognize(const Image& view) const;

private:
    std::multimap<std::string, Image> mPictures;
};

} // namespace plinkaroo
