/*
 * Builds a frame's quads and batches in the order they are added. Both add() methods go through
 * addQuad(), which skips what lies outside the shown area, restarts the list where a quad hides
 * all before it, and hands the rest to append(), by way of addCut() where a crop cuts it. Open
 * layers and crops are stacks, so each close or end must match an earlier open or begin. A layer
 * gathers the area of its quads until closeLayer() lays it over the rest.
 */
#include "engine/graphics/DrawList.h"

#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr size_t USUAL_MAX_QUADS = 2048;
constexpr size_t USUAL_MAX_BATCHES = 512;
constexpr size_t USUAL_MAX_CROPS = 8;

/// A convex polygon: a quad that up to four straight cuts have left.
struct Outline {
    static constexpr int MAX_CORNERS = 8;

    std::array<DrawList::Vertex, MAX_CORNERS> corners;
    int size = 0;

    void add(const DrawList::Vertex& corner)
    {
        // Each cut of a convex outline adds at most one corner, so a quad cut four times ends with
        // at most 4 + 4 = 8.
        if (size < MAX_CORNERS)
            corners[size++] = corner;
    }
};

// The colour comes from one end alone, as addQuad() gives all four corners the same.
DrawList::Vertex between(const DrawList::Vertex& a, const DrawList::Vertex& b, float t)
{
    const auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v), a.rgba};
}

/// What lies where `side` is not negative.
template <typename Side>
Outline cut(const Outline& outline, Side side)
{
    Outline kept;
    // Walks the edges from a to b, keeping each corner inside and adding a point where an edge
    // crosses. With 3 at a and -1 at b, that point lies 3 / 4 of the way along. The signs differ
    // there, so the divisor is never 0. An empty outline stays empty.
    for (int i = 0; i < outline.size; ++i) {
        const DrawList::Vertex& a = outline.corners[i];
        const DrawList::Vertex& b = outline.corners[(i + 1) % outline.size];
        const float fromA = side(a);
        const float fromB = side(b);
        if (fromA >= 0)
            kept.add(a);
        if ((fromA >= 0) != (fromB >= 0))
            kept.add(between(a, b, fromA / (fromA - fromB)));
    }
    return kept;
}

std::array<std::uint8_t, 4> premultiply(Color color, const DrawList::Style& style)
{
    // Alpha must lie between 0 and 1, or the product may not fit a byte. A channel of 0x80 at
    // alpha 0.5 gives 64.
    const auto channel = [&](Color value) {
        return static_cast<std::uint8_t>(std::lrint((value & 0xFF) * style.alpha));
    };
    return {channel(color >> 16), channel(color >> 8), channel(color), channel(style.additive ? 0 : 0xFF)};
}

bool isUpright(const Transform& transform)
{
    return transform.xAxis.y == 0 && transform.yAxis.x == 0;
}

bool coversFully(const DrawList::Style& style)
{
    return style.alpha >= 1 && !style.additive;
}

/// Whether each texel lands on one pixel, so that smoothing would change nothing.
bool isTexelExact(const Frame& frame, const Transform& toWindow)
{
    constexpr double TOLERANCE = 1.0 / 512;
    const Box box = toWindow(frame.quad);
    // The same box as it would be at one pixel to a texel, with its corner on a whole pixel.
    const Box exact = Box::ofSize(glm::round(box.min()), frame.rect.size());
    return isUpright(toWindow) && lengthSquared(box.min() - exact.min()) < TOLERANCE * TOLERANCE &&
           lengthSquared(box.size() - exact.size()) < TOLERANCE * TOLERANCE;
}

/// Until a picture is shrunk to about half, its full-size level is both sharper and cheaper to draw.
DrawList::Filter smoothFilter(const Frame& frame, const Transform& toWindow)
{
    constexpr double SMALLEST_WITHOUT_MIPMAPS = 0.55;
    // A quad 2 units wide from 200 texels has 0.01 units per texel; at 50 pixels per unit the
    // scale is 0.5, which takes the mipmaps. The longer axis decides, so a picture squashed only
    // one way may stay Linear.
    const double unitsPerTexel = frame.quad.width() / frame.rect.width();
    const double scale = std::sqrt(std::max(lengthSquared(toWindow.xAxis), lengthSquared(toWindow.yAxis)));
    return scale * unitsPerTexel < SMALLEST_WITHOUT_MIPMAPS ? DrawList::Filter::Mipmapped
                                                            : DrawList::Filter::Linear;
}

} // namespace

DrawList::DrawList()
{
    mQuads.reserve(USUAL_MAX_QUADS);
    mBatches.reserve(USUAL_MAX_BATCHES);
    mCrops.reserve(USUAL_MAX_CROPS);
}

void DrawList::begin(Point windowSize, Color background)
{
    mWindowSize = windowSize;
    mBackground = background;
    // addQuad() also calls this in the middle of a frame, and sets the flag again afterwards.
    mCoversWindow = false;
    mQuads.clear();
    mBatches.clear();
    mOpenLayers.clear();
    mCrops.clear();
}

void DrawList::add(Texture& texture, const Frame& frame, const Transform& toWindow, const Style& style)
{
    const Vec2 pixels = texture.pixelSize();
    // From texels to shares of the texture: 64 of 256 become 0.25.
    const Box uv = Box::ofSize(frame.rect.min() / pixels, frame.rect.size() / pixels);
    // Only backdrops are asked: among sprites, a change of filter would split the batch.
    const bool isExact = texture.isOpaque() && isTexelExact(frame, toWindow);
    const bool isSmoothed = style.smooth && !isExact;
    const Material material{.texture = texture.upload(),
                            .blended = !(texture.isOpaque() && coversFully(style)),
                            .filter = isSmoothed ? smoothFilter(frame, toWindow) : Filter::Nearest};
    // A mirrored picture can fill the very same box, but a plain copy of its texels would show it
    // unmirrored.
    const bool isMirrored = toWindow.xAxis.x < 0 || toWindow.yAxis.y < 0;
    // True from addQuad() means that it has just restarted the list, so the front batch holds this
    // quad and no other.
    if (addQuad(material, frame.quad, uv, toWindow, WHITE, style) && isExact && !isMirrored)
        mBatches.front().step = Step::Copy;
}

void DrawList::add(Color color, const Transform& toWindow, const Style& style)
{
    addQuad({.blended = !coversFully(style)}, {0, 0, 1, 1}, {0, 0, 1, 1}, toWindow, color, style);
}

bool DrawList::addQuad(const Material& material, const Box& box, const Box& uv, const Transform& toWindow,
                       Color color, const Style& style)
{
    const Box onScreen = toWindow(box);
    const Box shown = shownArea();
    // A quad that only touches an edge from outside is skipped too.
    if (onScreen.maxX <= shown.minX || onScreen.maxY <= shown.minY || onScreen.minX >= shown.maxX ||
        onScreen.minY >= shown.maxY)
        return false;
    // Without a crop, a quad may hang over the window's edge uncut.
    const bool isCut = !mCrops.empty() && !(shown.contains(onScreen.min()) && shown.contains(onScreen.max()));

    // Nothing behind an opaque, upright quad that reaches every pixel's centre needs drawing. In a
    // layer, what lies behind is the layer's own clear start.
    const bool coversWindow = !material.blended && mOpenLayers.empty() && mCrops.empty() &&
                              isUpright(toWindow) && onScreen.contains(Vec2(0.49)) &&
                              onScreen.contains(Vec2(mWindowSize) - 0.49);
    // Pixel centres lie at halves, so in a window 800 wide the quad must span 0.49 to 799.51. No
    // layer or crop is open here, so begin() loses none. It clears the flag, which therefore has
    // to be set after it.
    if (coversWindow) {
        begin(mWindowSize, mBackground);
        mCoversWindow = true;
    }
    // Only the innermost layer grows here; closeLayer() passes its area on to the one around it.
    if (!mOpenLayers.empty()) {
        Box& area = mBatches[mOpenLayers.back()].area;
        const Box reached = onScreen.within(shown);
        area.add(reached.min());
        area.add(reached.max());
    }

    const auto rgba = premultiply(color, style);
    const auto vertex = [&](double x, double y, double u, double v) {
        const glm::vec2 at = toWindow(Vec2{x, y});
        return Vertex{at.x, at.y, static_cast<float>(u), static_cast<float>(v), rgba};
    };
    const Quad quad{
        vertex(box.minX, box.minY, uv.minX, uv.minY), vertex(box.maxX, box.minY, uv.maxX, uv.minY),
        vertex(box.minX, box.maxY, uv.minX, uv.maxY), vertex(box.maxX, box.maxY, uv.maxX, uv.maxY)};
    if (isCut)
        addCut(quad, material, !coversFully(style));
    else
        append(quad, material, !coversFully(style));
    return coversWindow;
}

void DrawList::addCut(const Quad& quad, const Material& material, bool tinted)
{
    // The innermost crop already lies within those around it, so cutting to it alone is enough.
    const Box& crop = mCrops.back();
    Outline outline;
    // Round the quad, not across it.
    for (const int corner : {0, 1, 3, 2})
        outline.add(quad[corner]);
    // The corners are floats, so the crop's edges are rounded alike before they are compared; a
    // corner on an edge then gives exactly 0.
    const auto bound = [](double value) { return static_cast<float>(value); };
    outline = cut(outline, [&](const Vertex& corner) { return corner.x - bound(crop.minX); });
    outline = cut(outline, [&](const Vertex& corner) { return bound(crop.maxX) - corner.x; });
    outline = cut(outline, [&](const Vertex& corner) { return corner.y - bound(crop.minY); });
    outline = cut(outline, [&](const Vertex& corner) { return bound(crop.maxY) - corner.y; });

    // A fan of quads that each hold two triangles of it, the second one of the last quad perhaps
    // only a line.
    const auto& at = outline.corners;
    // Five corners give the quads 0, 1, 3, 2 and 0, 3, 4, 4. Fewer than three give none.
    for (int next = 1; next + 1 < outline.size; next += 2)
        append({at[0], at[next], at[std::min(next + 2, outline.size - 1)], at[next + 1]}, material, tinted);
}

void DrawList::append(const Quad& quad, const Material& material, bool tinted)
{
    mQuads.push_back(quad);
    // Only neighbours are joined, which keeps the order from back to front. A Copy batch must keep
    // its single quad, and a layer's steps take no quads from here, so none of them is extended
    // even where the material is equal.
    if (mBatches.empty() || mBatches.back().material != material || mBatches.back().step != Step::Draw)
        mBatches.push_back({material, static_cast<int>(mQuads.size()) - 1});
    ++mBatches.back().numQuads;
    // One faded or additive quad marks the whole batch; the others in it are merely multiplied by
    // full white, or keep their plain colour.
    mBatches.back().tinted |= tinted;
}

void DrawList::beginCrop(const Box& window)
{
    // Cut to the crop around it: 50 to 200 inside 0 to 100 leaves 50 to 100.
    mCrops.push_back(window.within(shownArea()));
}

void DrawList::endCrop()
{
    mCrops.pop_back();
}

Box DrawList::shownArea() const
{
    return mCrops.empty() ? Box::ofSize({0, 0}, Vec2(mWindowSize)) : mCrops.back();
}

void DrawList::openLayer()
{
    // The index that the next line's batch will have. An index stays right when the vector grows,
    // where a pointer would not.
    mOpenLayers.push_back(mBatches.size());
    mBatches.push_back({.firstQuad = static_cast<int>(mQuads.size()), .step = Step::OpenLayer});
}

void DrawList::closeLayer(double alpha)
{
    // Needs a layer that is still open.
    const size_t opening = mOpenLayers.back();
    mOpenLayers.pop_back();
    const Box reached = mBatches[opening].area;
    // A layer that would show nothing goes altogether, with its opening step, its quads and any
    // layers inside it. The layer around it does not grow.
    if (reached.isEmpty() || alpha <= 0) {
        mQuads.resize(mBatches[opening].firstQuad);
        mBatches.resize(opening);
        return;
    }

    const Vec2 window(mWindowSize);
    // Outward to whole pixels, but not past the window: 10.3 to 20.2 becomes 10 to 21.
    const Box area{std::max(std::floor(reached.minX), 0.0), std::max(std::floor(reached.minY), 0.0),
                   std::min(std::ceil(reached.maxX), window.x), std::min(std::ceil(reached.maxY), window.y)};
    mBatches[opening].area = area;

    // The layer's colours are premultiplied, so fading scales all four channels alike: at 0.5,
    // each is 128.
    const auto rgba = premultiply(WHITE, {.alpha = alpha});
    const auto vertex = [&](double x, double y) {
        return Vertex{static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>((x - area.minX) / area.width()),
                      static_cast<float>(1 - (y - area.minY) / area.height()), rgba};
    };
    // firstQuad is the count before the push below, so the batch has to come first.
    mBatches.push_back({.material = {.filter = Filter::Nearest},
                        .firstQuad = static_cast<int>(mQuads.size()),
                        .numQuads = 1,
                        .tinted = alpha < 1,
                        .step = Step::CloseLayer,
                        .area = area});
    mQuads.push_back({vertex(area.minX, area.minY), vertex(area.maxX, area.minY),
                      vertex(area.minX, area.maxY), vertex(area.maxX, area.maxY)});
    // The outer layer must have room for the whole of the inner one's quad.
    if (!mOpenLayers.empty()) {
        Box& outer = mBatches[mOpenLayers.back()].area;
        outer.add(area.min());
        outer.add(area.max());
    }
}

} // namespace plinkaroo
