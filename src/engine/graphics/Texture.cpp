/*
 * Describes a picture or atlas page by its size and frames, and puts it on the GPU when asked. A
 * composed picture carries its pixels in mComposed until upload() hands them over; other pixels
 * come from the asset registry. uploadLater() leaves a pending texture in mComing, which the next
 * upload() collects into mOnGpu. Frames are kept in name order, which findFrame() and sequence()
 * rely on.
 */
#include "engine/graphics/Texture.h"

#include "engine/Runtime.h"
#include "engine/graphics/Descriptor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace plinkaroo {
namespace {

// The two boxes may differ in size: a picture 200 pixels wide with a layout width of 100 has a
// `rect` of 200 and a `quad` of 100.
Frame wholePicture(Point pixelSize, Vec2 size)
{
    return {.rect = Box::ofSize({}, pixelSize), .quad = Box::ofSize({}, size), .size = size};
}

std::vector<Frame> readAtlas(ResourceId page)
{
    const nlohmann::json descriptor = readDescriptor(page);
    std::vector<Frame> frames;
    // The reader hands an object's members out in the order of their names.
    for (const auto& [name, entry] : descriptor.at("frames").items()) {
        Frame& frame = frames.emplace_back(readFrame(entry, descriptor.at("scale")));
        frame.name = name;
        frame.size = {entry.at("size").at(0).get<double>(), entry.at("size").at(1).get<double>()};
    }
    return frames;
}

} // namespace

Texture::Texture(ResourceId id) : mId(id)
{
    const PackEntry& entry = assetRegistry().entry(id);
    if (!entry.isPicture())
        throw Error(entry.path + " is not a picture");

    if (entry.isBlocks()) {
        mPixelSize = Image::sizeOfBlocks(entry.data);
        mOpaque = entry.format == PixelFormat::Dxt1;
    } else {
        const Image header = Image::inspectWebP(entry.data);
        mPixelSize = header.size;
        mOpaque = header.opaque;
    }

    if (entry.kind == AssetKind::Atlas)
        mFrames = readAtlas(id);
    else
        mFrames = {wholePicture(mPixelSize, {entry.width, entry.height})};
}

// Members are initialised in the order of their declaration: the size is read before the image is
// moved, and the opacity comes from mComposed because `image` has been moved from by then.
Texture::Texture(ResourceId id, Image image)
    : mId(id),
      mPixelSize(image.size),
      mFrames{wholePicture(image.size, image.size)},
      mComposed(std::move(image)),
      mOpaque(mComposed.opaque)
{}

const Frame* Texture::findFrame(std::string_view name) const
{
    // The search gives the first name that is not less than the wanted one, so a missing name
    // lands on its successor or the end and must still be compared.
    const auto found = std::ranges::lower_bound(mFrames, name, std::less<>(), &Frame::name);
    return found != mFrames.end() && found->name == name ? &*found : nullptr;
}

const Frame& Texture::frame(std::string_view name) const
{
    const Frame* found = findFrame(name);
    if (!found)
        throw Error("missing frame \"" + std::string(name) + "\" in " + assetRegistry().path(mId));
    return *found;
}

std::span<const Frame> Texture::sequence(std::string_view prefix, int first, int last) const
{
    const auto numbered = [&](int number) {
        // Prefix "bubble_shine/" and number 7 give "bubble_shine/0007". The padding makes name
        // order agree with number order up to 9999.
        std::array<char, 64> name{};
        std::snprintf(name.data(), name.size(), "%.*s%04d", static_cast<int>(prefix.size()), prefix.data(),
                      number);
        return &frame(name.data());
    };

    // Ordered by name, the frames of an unbroken run lie side by side.
    const std::span<const Frame> run(numbered(first), numbered(last) + 1);
    // Numbers 0 to 39 must give 40 frames. If there are fewer, one is missing, and looking up each
    // number throws an Error that names it.
    if (std::ssize(run) != last - first + 1) {
        for (int number = first; number <= last; ++number)
            numbered(number);
    }
    return run;
}

const GpuTexture* Texture::upload()
{
    if (mComing.valid()) {
        try {
            // get() leaves mComing invalid even when it throws, so this is tried once. Errors
            // other than std::future_error go on to the caller.
            mOnGpu = mComing.get();
        } catch (const std::future_error&) {
            // Its GPU went before it was made; its pixels are unpacked again below.
        }
    }
    // Null both when the texture is there already and when there is no GPU; the return below
    // serves both.
    Gpu* gpu = mOnGpu ? nullptr : platform().gpu();
    if (!gpu)
        return mOnGpu.get();

    if (!mComposed.isEmpty())
        mOnGpu = gpu->upload(std::exchange(mComposed, {}), /*mipmaps=*/!mOpaque);
    else if (const PackEntry& entry = assetRegistry().entry(mId); entry.isBlocks())
        mOnGpu = gpu->uploadBlocks(entry.format, mPixelSize, AssetRegistry::blocksOf(entry.data));
    else
        mOnGpu = gpu->upload(assetRegistry().takePixels(mId), entry.use == PictureUse::Shrinkable);
    return mOnGpu.get();
}

void Texture::uploadLater()
{
    Gpu* gpu = mOnGpu || mComing.valid() || !mComposed.isEmpty() ? nullptr : platform().gpu();
    if (!gpu)
        return;
    const PackEntry& entry = assetRegistry().entry(mId);
    if (!entry.isBlocks()) {
        mComing = gpu->uploadLater(assetRegistry().takePixelsLater(mId), entry.use == PictureUse::Shrinkable);
        return;
    }
    // Inflated by whichever thread makes the texture.
    mComing = gpu->uploadBlocksLater(
        entry.format, mPixelSize,
        std::async(std::launch::deferred, [file = entry.data] { return AssetRegistry::blocksOf(file); }));
}

bool Texture::isReady() const
{
    return !mComing.valid() || mComing.isReady();
}

} // namespace plinkaroo
