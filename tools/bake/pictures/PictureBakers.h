#pragma once

#include "bake/drawing/Drawing.h"
#include "bake/pictures/Encoding.h"
#include "bake/support/Baked.h"

namespace plinkaroo {

struct PictureSettings {
    double scale = 1; ///< pixels per layout unit
    Fidelity fidelity = Fidelity::Exact;
    bool compressed = false;
    bool untrimmed = false;
    /// Stored as DXT5 blocks in place of WebP.
    bool dxt5 = false;

    /// Differs whenever two settings do.
    std::string fingerprint() const;
};

Baked bakePicture(const Drawing& drawing, const PictureSettings& settings);
Baked bakeAtlas(const Drawing& drawing, const PictureSettings& settings);
Baked bakeFont(const Drawing& drawing, const PictureSettings& settings);

} // namespace plinkaroo
