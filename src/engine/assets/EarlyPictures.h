#pragma once

#include "engine/assets/AssetPack.h"
#include "engine/graphics/Image.h"

#include <future>
#include <vector>

namespace plinkaroo {

/// The start-up set's pictures that come in one variant only, and so look the same whatever the device and
/// the language turn out to be. They are unpacked on threads of their own from the moment that this is made,
/// which can be before the window opens; a registry of the same pack then takes them over.
class EarlyPictures {
public:
    explicit EarlyPictures(ByteView pack);

    /// Unpacks a WebP file on a thread of its own.
    static std::future<Image> unpack(ByteView file);

    struct Unpacking {
        ResourceId id;
        /// The variant's bytes, by which the registry knows it.
        ByteView file;
        std::future<Image> pixels;
    };

    std::vector<Unpacking> pictures;
};

} // namespace plinkaroo
