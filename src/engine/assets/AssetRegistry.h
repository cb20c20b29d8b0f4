#pragma once

#include "engine/assets/AssetPack.h"
#include "engine/assets/EarlyPictures.h"
#include "engine/core/Callback.h"
#include "engine/graphics/Image.h"

#include <array>
#include <deque>
#include <future>
#include <span>

namespace plinkaroo {

class Localisation;

/// The embedded assets by id, each in the variant that suits the device and the language.
///
/// Their bytes are always at hand. To load one is to unpack it, which takes time: pump() does that
/// between frames, a little at once, and whoever cannot wait has it done on the spot.
class AssetRegistry {
public:
    /// The pack is a constant. Without `unpacksPixels`, for a run that nobody sees, pictures load as empty
    /// images.
    AssetRegistry(ByteView pack, const Localisation& localisation, bool unpacksPixels);

    /// Choose these before anything that has such variants is loaded.
    TextureQuality quality = TextureQuality::Standard;
    bool useCompressedTextures = false;
    /// While set, pump() takes several times its share: for a window whose frames nobody watches.
    bool hurried = false;

    std::vector<ResourceId> ids() const;
    /// The chosen variant. An id that the pack lacks is an Error that names it.
    const PackEntry& entry(ResourceId id) const;
    const std::string& path(ResourceId id) const { return entry(id).path; }
    ByteView data(ResourceId id) const { return entry(id).data; }
    bool isSound(ResourceId id) const { return entry(id).kind == AssetKind::Sound; }

    bool isLoaded(ResourceId id) const { return mSlots.at(id).loaded; }
    bool areLoaded(std::span<const ResourceId> wanted) const;

    /// Takes over what has been unpacked of this registry's pack, or is being unpacked still.
    void adopt(EarlyPictures&& early);
    /// Puts assets at the head of the queue.
    void request(std::span<const ResourceId> wanted);
    /// Loads the start-up set and queues the early one. Calls back between frames. Its pictures may still be
    /// unpacking then, on threads of their own, for the first frame to wait for only what it draws.
    [[nodiscard]] Connection loadStartUpAssets(Callback onComplete);
    /// Calls back between frames once all of these are loaded, unless the connection has gone by then.
    [[nodiscard]] Connection whenLoaded(std::vector<ResourceId> wanted, Callback callback);
    /// Drops the unpacked data. A later request loads it again.
    void unload(ResourceId id);

    /// A picture's pixels, unpacked now if need be. Taking them leaves it loaded, but holds no copy.
    const Image& pixels(ResourceId id);
    Image takePixels(ResourceId id);
    /// Takes them as they come from whichever thread waits for them, which unpacks them unless they are
    /// at hand or on their way already.
    std::future<Image> takePixelsLater(ResourceId id);
    /// The inflated blocks of a picture of blocks in the pack, from any thread. Like an unpacked picture's,
    /// its file's pages are handed back.
    static Bytes blocksOf(ByteView file);

    /// Loads one frame's share of the queue, unless a callback is due. Tells whether the share was used up.
    bool pump();
    /// Runs the callbacks whose assets have arrived. For the main loop.
    void deliver();

    /// Tells of each asset as it is loaded.
    Signal<ResourceId> arrivals;

private:
    struct Slot {
        std::vector<PackEntry> variants;
        Image image;
        /// The pixels of `unpacked`, on their way from another thread.
        std::future<Image> unpacking;
        const PackEntry* unpacked = nullptr;
        bool loaded = false;
    };
    struct Waiter {
        std::vector<ResourceId> wanted;
        std::weak_ptr<Callback> callback;
    };

    std::vector<ResourceId> preloadSet(Preload set) const;
    void unpackAhead(ResourceId id);
    void load(ResourceId id);
    size_t costOf(ResourceId id) const;

    ByteView mPack;
    const Localisation& mLocalisation;
    bool mUnpacksPixels;
    std::array<Slot, NUM_RESOURCE_IDS> mSlots;
    std::deque<ResourceId> mQueue;
    std::vector<Waiter> mWaiters;
};

} // namespace plinkaroo
