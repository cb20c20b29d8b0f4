/*
 * Picks a variant for each asset, unpacks pictures and calls back whoever waits for them. Requests
 * enter a queue at its head, pump() loads from there, and deliver() runs the callbacks whose
 * assets are all loaded. Pixels come either from a future that another thread fills or from
 * decoding on the spot. The variant is chosen afresh at each call of entry(), so a slot notes
 * which one its future belongs to.
 */
#include "engine/assets/AssetRegistry.h"

#include "engine/core/Error.h"
#include "engine/text/Localisation.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace plinkaroo {
namespace {

/// Work is counted in pixels rather than in time, so that every run loads alike. This many take a few
/// milliseconds; a byte of sound takes about as long as ten of them.
constexpr size_t WORK_PER_FRAME = 500'000;
constexpr size_t HURRIED_WORK_PER_FRAME = 4 * WORK_PER_FRAME;
constexpr size_t WORK_PER_SOUND_BYTE = 10;

/// The pack is mapped from the executable's file, and every page of it that has been read counts as the
/// game's memory until it is handed back. It is simply read again when it is next needed. Takes the whole
/// pages within `bytes`, a part of the pack.
void handPagesBack(ByteView bytes)
{
    // Bytes outside a loaded object, such as a pack on the heap, have no file to be read from
    // again, and dropping their pages would lose them.
    Dl_info object;
    if (::dladdr(bytes.data(), &object) == 0)
        return;
    const auto pageSize = static_cast<size_t>(::getpagesize());
    void* first = const_cast<std::uint8_t*>(bytes.data());
    size_t size = bytes.size();
    // std::align moves `first` up to a page boundary and takes what it skipped off `size`, or
    // fails if no whole page is left. With pages of 4096, 10000 bytes that start 100 into a page
    // become 6004, of which 4096 are handed back.
    if (std::align(pageSize, pageSize, first, size))
        ::madvise(first, size - size % pageSize, MADV_DONTNEED);
}

} // namespace

AssetRegistry::AssetRegistry(ByteView pack, const Localisation& localisation, bool unpacksPixels)
    : mPack(pack), mLocalisation(localisation), mUnpacksPixels(unpacksPixels)
{
    for (const PackEntry& variant : readPack(pack))
        mSlots.at(variant.id).variants.push_back(variant);
}

std::vector<ResourceId> AssetRegistry::ids() const
{
    std::vector<ResourceId> all;
    for (ResourceId id = 0; id < NUM_RESOURCE_IDS; ++id) {
        if (!mSlots[id].variants.empty())
            all.push_back(id);
    }
    return all;
}

const PackEntry& AssetRegistry::entry(ResourceId id) const
{
    if (id < 0 || id >= NUM_RESOURCE_IDS || mSlots[id].variants.empty())
        throw Error("missing asset " + std::to_string(id));

    // Tuples compare from the left, so the language outweighs the texture format, and that the
    // quality. A variant in the current language that fits in nothing else still beats one in the
    // fallback language that fits in both. Among equals the first in the pack wins.
    const auto suitability = [this](const PackEntry& variant) {
        return std::tuple(variant.language == mLocalisation.language(), variant.language == FALLBACK_LANGUAGE,
                          variant.isCompressedVariant() == useCompressedTextures, variant.quality == quality);
    };
    return *std::ranges::max_element(mSlots[id].variants, {}, suitability);
}

bool AssetRegistry::areLoaded(std::span<const ResourceId> wanted) const
{
    return std::ranges::all_of(wanted, [this](ResourceId id) { return isLoaded(id); });
}

void AssetRegistry::adopt(EarlyPictures&& early)
{
    for (EarlyPictures::Unpacking& picture : early.pictures) {
        const PackEntry& variant = entry(picture.id);
        Slot& slot = mSlots[picture.id];
        // The address of the bytes identifies the variant, so this works only if both sides read
        // the same pack in memory. A future that is not taken stays with `early`, and destroying
        // it waits for its thread.
        if (mUnpacksPixels && variant.data.data() == picture.file.data() && !slot.loaded) {
            slot.unpacked = &variant;
            slot.unpacking = std::move(picture.pixels);
        }
    }
}

void AssetRegistry::request(std::span<const ResourceId> wanted)
{
    // The newest request goes first, in its own order. Duplicates do no harm, as pump() skips what
    // is loaded by then.
    mQueue.insert(mQueue.begin(), wanted.begin(), wanted.end());
}

Connection AssetRegistry::loadStartUpAssets(Callback onComplete)
{
    std::vector<ResourceId> pictures;
    for (const ResourceId id : preloadSet(Preload::Start)) {
        if (entry(id).isPicture()) {
            unpackAhead(id);
            pictures.push_back(id);
        } else {
            load(id);
        }
    }
    // Since each request goes to the head, the start-up pictures are asked for last to come before
    // the early set. The empty list below counts as loaded at once, so the callback is due at the
    // next deliver(), and pump() holds back until then.
    request(preloadSet(Preload::Early));
    request(pictures);
    return whenLoaded({}, std::move(onComplete));
}

void AssetRegistry::unpackAhead(ResourceId id)
{
    const PackEntry& variant = entry(id);
    Slot& slot = mSlots[id];
    if (!mUnpacksPixels || variant.isBlocks() || slot.loaded || slot.unpacking.valid())
        return;
    slot.unpacked = &variant;
    slot.unpacking = EarlyPictures::unpack(variant.data);
}

std::vector<ResourceId> AssetRegistry::preloadSet(Preload set) const
{
    std::vector<ResourceId> members = ids();
    std::erase_if(members, [&](ResourceId id) { return entry(id).preload != set; });
    return members;
}

Connection AssetRegistry::whenLoaded(std::vector<ResourceId> wanted, Callback callback)
{
    // The registry keeps only a weak pointer, so the returned connection alone keeps the callback
    // alive, and dropping it cancels the call.
    auto shared = std::make_shared<Callback>(std::move(callback));
    // Has to come before the list is moved from.
    request(wanted);
    mWaiters.push_back({std::move(wanted), shared});
    return shared;
}

void AssetRegistry::unload(ResourceId id)
{
    mSlots.at(id).image = {};
    // If a thread is still unpacking, this waits for it to finish.
    mSlots.at(id).unpacking = {};
    mSlots.at(id).loaded = false;
    if (mUnpacksPixels)
        handPagesBack(mPack);
}

const Image& AssetRegistry::pixels(ResourceId id)
{
    const PackEntry& variant = entry(id);
    Slot& slot = mSlots[id];
    if (slot.unpacking.valid()) {
        // Waits if need be, and empties the future even when the result is not used.
        Image unpacked = slot.unpacking.get();
        // Unless another variant has been chosen since.
        if (slot.image.isEmpty() && slot.unpacked == &variant)
            slot.image = std::move(unpacked);
    }
    // Blocks are the GPU's to unpack, and unpacked here only for what is drawn into a picture.
    if (slot.image.isEmpty() && mUnpacksPixels && variant.format == PixelFormat::Dxt5)
        slot.image = Image::decodeDxt5(Image::sizeOfBlocks(variant.data), blocksOf(variant.data));
    if (slot.image.isEmpty() && mUnpacksPixels && variant.format == PixelFormat::WebP) {
        slot.image = Image::decodeWebP(variant.data);
        // Its file has been read, and would otherwise lie in memory beside its pixels.
        handPagesBack(variant.data);
    }
    // The image can still be empty here: a Dxt1 variant matches neither branch above. Only load()
    // announces an arrival; this does not.
    slot.loaded = true;
    return slot.image;
}

Bytes AssetRegistry::blocksOf(ByteView file)
{
    Bytes blocks = Image::blocksOf(file);
    handPagesBack(file);
    return blocks;
}

Image AssetRegistry::takePixels(ResourceId id)
{
    pixels(id);
    // The slot stays marked as loaded, so the queue passes it over, but a later pixels() decodes
    // again.
    return std::exchange(mSlots[id].image, {});
}

std::future<Image> AssetRegistry::takePixelsLater(ResourceId id)
{
    const PackEntry& variant = entry(id);
    Slot& slot = mSlots[id];
    const bool isOnItsWay = slot.unpacking.valid() && slot.unpacked == &variant && slot.image.isEmpty();
    // Also true where there is nothing to decode, in which case the future holds whatever pixels()
    // gives, even an empty image.
    const bool isAtHand = !slot.image.isEmpty() || !mUnpacksPixels || variant.isBlocks();
    if (!isOnItsWay && isAtHand) {
        std::promise<Image> pixels;
        pixels.set_value(takePixels(id));
        return pixels.get_future();
    }
    slot.loaded = true;
    if (isOnItsWay)
        return std::exchange(slot.unpacking, {});
    // A deferred task runs in the thread that first waits for it. It captures the bytes and not
    // the registry, whose slots have no lock.
    return std::async(std::launch::deferred, [file = variant.data] {
        Image image = Image::decodeWebP(file);
        handPagesBack(file);
        return image;
    });
}

bool AssetRegistry::pump()
{
    // A callback that is due goes first, so that what it requests can get ahead of the rest of the
    // queue.
    if (std::ranges::any_of(mWaiters, [this](const Waiter& waiter) { return areLoaded(waiter.wanted); }))
        return false;

    const size_t share = hurried ? HURRIED_WORK_PER_FRAME : WORK_PER_FRAME;
    size_t work = 0;
    // The share is checked before each asset and not after, so even one that exceeds it gets
    // loaded. A picture of 1000 by 1000 costs 1,000,000 and ends an ordinary frame's work by
    // itself, as does a sound of 50,000 bytes.
    while (work < share && !mQueue.empty()) {
        const ResourceId id = mQueue.front();
        mQueue.pop_front();
        if (!isLoaded(id)) {
            work += costOf(id);
            load(id);
        }
    }
    return work >= share;
}

void AssetRegistry::load(ResourceId id)
{
    const PackEntry& variant = entry(id);
    if (variant.isPicture() && !variant.isBlocks())
        pixels(id);
    // A descriptor counts as loaded along with its picture, but has no arrival of its own.
    if (variant.descriptor != NO_RESOURCE)
        mSlots.at(variant.descriptor).loaded = true;
    mSlots[id].loaded = true;
    arrivals.emit(id);
}

size_t AssetRegistry::costOf(ResourceId id) const
{
    const PackEntry& variant = entry(id);
    if (variant.kind == AssetKind::Sound)
        return variant.data.size() * WORK_PER_SOUND_BYTE;
    if (!variant.isPicture())
        return 0;
    const Point size =
        variant.isBlocks() ? Image::sizeOfBlocks(variant.data) : Image::inspectWebP(variant.data).size;
    return static_cast<size_t>(size.x) * size.y;
}

void AssetRegistry::deliver()
{
    // The list is taken out first because a callback may call whenLoaded(), which appends to
    // mWaiters. Those still waiting are put back, and those whose connection has gone are dropped.
    // The locked pointer keeps a callback alive while it runs, even if it lets go of its own
    // connection.
    for (Waiter& waiter : std::exchange(mWaiters, {})) {
        const auto callback = waiter.callback.lock();
        if (callback && areLoaded(waiter.wanted))
            (*callback)();
        else if (callback)
            mWaiters.push_back(std::move(waiter));
    }
}

} // namespace plinkaroo
