#pragma once

#include "bake/drawing/Drawing.h"
#include "bake/support/Baked.h"

namespace plinkaroo {

struct PictureSettings {
    double scale = 1; ///< pixels per layout unit
    bool compressed = false;
    bool untrimmed = false;
};

Baked bakePicture(const Drawing& drawing, const PictureSettings& settings);
Baked bakeAtlas(const Drawing& drawing, const PictureSettings& settings);
Baked bakeFont(const Drawing& drawing, const PictureSettings& settings);

} // namespace plinkaroo
