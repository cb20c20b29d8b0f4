/*
 * Turns drawings into baked pictures, atlases and fonts. A picture is one rendered image; atlases
 * and fonts render their frames in parallel, pack them onto a page, and describe it in JSON. Rects
 * in that JSON are in pixels of the page, while offsets, sizes and advances are in layout units.
 * Unsuitable drawings are refused with an Error.
 */
#include "bake/pictures/PictureBakers.h"

#include "bake/drawing/Typeface.h"
#include "bake/pictures/PackedPage.h"
#include "bake/support/Parallel.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace plinkaroo {
namespace {

using Json = nlohmann::ordered_json;

// Three decimals: 1.23456 becomes 1.235.
double rounded(double length)
{
    return std::round(length * 1000) / 1000;
}

Json toJson(glm::dvec2 point)
{
    return {rounded(point.x), rounded(point.y)};
}

Json toJson(PixelRect rect)
{
    return {rect.corner.x, rect.corner.y, rect.size.x, rect.size.y};
}

// The size must already be whole, since the conversion to integers drops fractions. At least one
// pixel each way is kept, because painting and encoding take the address of the first pixel.
Raster blankImage(glm::dvec2 size)
{
    if (std::max(size.x, size.y) > LARGEST_PAGE_SIDE)
        throw Error("a side is longer than " + std::to_string(LARGEST_PAGE_SIDE) + " pixels");
    return Raster(glm::max(size, 1.0));
}

std::vector<Raster> renderFrames(const Drawing& drawing, double scale)
{
    // Keeps a rounding error in the product from adding a row of pixels.
    constexpr double SLACK = 1e-6;

    // Sized beforehand, so that each parallel step writes its own element and needs no lock.
    std::vector<Raster> images(drawing.frames.size());
    forEachInParallel(images.size(), [&](size_t i) {
        const Canvas& frame = drawing.frames[i];
        // 100 units at scale 1.1 give 110.00000000000001, which without the slack would be rounded
        // up to 111.
        images[i] = blankImage(glm::ceil(frame.size * scale - SLACK));
        renderSvg(drawing.document(frame), frame.size, glm::dvec2(scale), images[i]);
    });
    return images;
}

char32_t codePointOf(std::string_view character)
{
    return takeCodePoint(character);
}

Json kerningOf(const std::vector<Canvas>& glyphs, double size)
{
    // Less than this part of the size is not worth an entry.
    constexpr double SLIGHTEST = 0.01;

    std::vector<double> advances;
    for (const Canvas& glyph : glyphs)
        advances.push_back(typeface::advance(lettersOf(glyph.name), size));

    Json pairs = Json::array();
    for (size_t left = 0; left < glyphs.size(); ++left) {
        for (size_t right = 0; right < glyphs.size(); ++right) {
            const std::string& first = glyphs[left].name;
            const std::string& second = glyphs[right].name;
            const double together = typeface::advance(lettersOf(first) + lettersOf(second), size);
            // What the pair gains or loses by standing together: advances of 25 and 24 that
            // measure 47 as a pair give -2. At size 40 that is kept, while -0.3 falls below the
            // limit of 0.4. Order matters, so both ways round are measured.
            const double amount = together - advances[left] - advances[right];
            if (std::abs(amount) >= SLIGHTEST * size)
                pairs.push_back({codePointOf(first), codePointOf(second), rounded(amount)});
        }
    }
    return pairs;
}

} // namespace

std::string PictureSettings::fingerprint() const
{
    // The defaults give [1.0,0,false,false]. Fidelity goes in as its number, so reordering that
    // enum changes the result.
    Json settings{scale, fidelity, compressed, untrimmed};
    if (dxt5)
        settings.push_back("dxt5");
    return settings.dump();
}

Baked bakePicture(const Drawing& drawing, const PictureSettings& settings)
{
    if (!drawing.frames.empty())
        throw Error("a picture cannot hold frames or glyphs");
    const glm::dvec2 size = drawing.picture.size;
    const double step = settings.compressed || settings.dxt5 ? DXT_BLOCK_SIZE : 1;
    // Block formats need sides that are multiples of 4: 103 pixels become 26 * 4 = 104. The
    // drawing is then stretched by 104 / 103 to fill them, which is why the scale is worked out
    // from the image.
    Raster image = blankImage(glm::round(size * settings.scale / step) * step);
    renderSvg(drawing.document(drawing.picture), size, glm::dvec2(image.size) / size, image);

    // In layout units, so it stays the same whatever the scale.
    const glm::ivec2 layoutSize = glm::round(size);
    return {.data = settings.dxt5 ? encodeDxt5(image) : encodeWebP(image, settings.fidelity),
            .format = settings.dxt5 ? PixelFormat::Dxt5 : PixelFormat::WebP,
            .compressed = settings.compressed ? encodeDxt1(image) : Bytes(),
            .width = layoutSize.x,
            .height = layoutSize.y};
}

Baked bakeAtlas(const Drawing& drawing, const PictureSettings& settings)
{
    if (drawing.frames.empty() || drawing.font)
        throw Error("an atlas needs a <frame> or a <clip>");

    std::vector<Raster> stored;
    std::vector<size_t> storedAs;
    std::vector<glm::dvec2> offsets;
    for (const Raster& whole : renderFrames(drawing, settings.scale)) {
        // A frame that shows nothing is trimmed to a single transparent pixel, so it still has a
        // rect.
        const PixelRect kept = settings.untrimmed ? PixelRect{{0, 0}, whole.size} : whole.visibleRect();
        Raster image = whole.cropped(kept);
        // Untrimmed pages may share a descriptor, so their layout must not depend on what they show.
        const auto twin = settings.untrimmed ? stored.end() : std::ranges::find(stored, image);
        // Without a twin this is the present length of `stored`, the very index that the image
        // gets below. It has to be worked out before push_back, which invalidates the iterator.
        storedAs.push_back(twin - stored.begin());
        // Back in layout units: 6 trimmed pixels at scale 2 are an offset of 3. Frames that share
        // an image keep their own offsets.
        offsets.push_back(glm::dvec2(kept.corner) / settings.scale);
        if (twin == stored.end())
            stored.push_back(std::move(image));
    }

    const PackedPage page = packPage(stored);
    Json descriptor = {{"scale", settings.scale}};
    for (size_t i = 0; i < drawing.frames.size(); ++i) {
        const Canvas& frame = drawing.frames[i];
        // Fetched anew for each frame, since adding a key to an ordered object can move the
        // earlier entries.
        Json& entry = descriptor["frames"][frame.name];
        entry = {{"rect", toJson(page.rects[storedAs[i]])},
                 {"offset", toJson(offsets[i])},
                 {"size", toJson(frame.size)}};
        if (frame.position)
            entry["position"] = toJson(*frame.position);
    }
    if (settings.dxt5)
        return {.data = encodeDxt5(page.image),
                .format = PixelFormat::Dxt5,
                .descriptor = toBytes(descriptor.dump())};
    return {.data = encodeWebP(page.image, settings.fidelity), .descriptor = toBytes(descriptor.dump())};
}

Baked bakeFont(const Drawing& drawing, const PictureSettings& settings)
{
    if (!drawing.font || drawing.frames.empty())
        throw Error("a font needs a <glyph> with characters");
    const FontStyle& style = *drawing.font;
    // Heights above the baseline are negative in the outline, hence the sign.
    const double capitalHeight = -typeface::outline("H", style.size, 0).min.y;
    const PackedPage page = packPage(renderFrames(drawing, settings.scale));

    // The base centres capitals in the line: with a line height of 50 and capitals of 30 it is 40,
    // which leaves 10 above and 10 below. The padding gives up half the spacing, but does not go
    // below zero.
    Json descriptor = {{"scale", settings.scale},
                       {"size", style.size},
                       {"lineHeight", style.lineHeight},
                       {"base", std::round((style.lineHeight + capitalHeight) / 2)},
                       {"padding", std::max(0.0, style.padding - style.spacing / 2)},
                       {"kerning", kerningOf(drawing.frames, style.size)}};
    for (size_t i = 0; i < drawing.frames.size(); ++i) {
        const Canvas& glyph = drawing.frames[i];
        // Keyed by the code point in decimal, "65" for A. The frames are neither trimmed nor
        // merged, so glyph i has rect i.
        descriptor["glyphs"][std::to_string(codePointOf(glyph.name))] = {
            {"rect", toJson(page.rects[i])},
            {"offset", toJson(glyph.position.value())},
            {"advance", rounded(typeface::advance(lettersOf(glyph.name), style.size) + style.spacing)}};
    }
    return {.data = encodeWebP(page.image, settings.fidelity), .descriptor = toBytes(descriptor.dump())};
}

} // namespace plinkaroo
