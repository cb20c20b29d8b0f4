#include "engine/graphics/DrawList.h"

#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

constexpr size_t USUAL_MAX_QUADS = 2048;
constexpr size_t USUAL_MAX_BATCHES = 512;

std::array<std::uint8_t, 4> premultiply(Color color, const DrawList::Style& style)
{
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
    const Box exact = Box::ofSize(glm::round(box.min()), frame.rect.size());
    return isUpright(toWindow) && lengthSquared(box.min() - exact.min()) < TOLERANCE * TOLERANCE &&
           lengthSquared(box.size() - exact.size()) < TOLERANCE * TOLERANCE;
}

/// Until a picture is shrunk to about half, its full-size level is both sharper and cheaper to draw.
DrawList::Filter smoothFilter(const Frame& frame, const Transform& toWindow)
{
    constexpr double SMALLEST_WITHOUT_MIPMAPS = 0.55;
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
}

void DrawList::begin(Point windowSize, Color background)
{
    mWindowSize = windowSize;
    mBackground = background;
    mQuads.clear();
    mBatches.clear();
    mOpenLayers.clear();
}

void DrawList::add(Texture& texture, const Frame& frame, const Transform& toWindow, const Style& style)
{
    const Vec2 pixels = texture.pixelSize();
    const Box uv = Box::ofSize(frame.rect.min() / pixels, frame.rect.size() / pixels);
    // Only backdrops are asked: among sprites, a change of filter would split the batch.
    const bool isSmoothed = style.smooth && !(texture.isOpaque() && isTexelExact(frame, toWindow));
    const Material material{.texture = texture.upload(),
                            .blended = !(texture.isOpaque() && coversFully(style)),
                            .filter = isSmoothed ? smoothFilter(frame, toWindow) : Filter::Nearest};
    addQuad(material, frame.quad, uv, toWindow, WHITE, style);
}

void DrawList::add(Color color, const Transform& toWindow, const Style& style)
{
    addQuad({.blended = !coversFully(style)}, {0, 0, 1, 1}, {0, 0, 1, 1}, toWindow, color, style);
}

void DrawList::addQuad(const Material& material, const Box& box, const Box& uv, const Transform& toWindow,
                       Color color, const Style& style)
{
    const Box onScreen = toWindow(box);
    if (onScreen.maxX <= 0 || onScreen.maxY <= 0 || onScreen.minX >= mWindowSize.x ||
        onScreen.minY >= mWindowSize.y)
        return;

    // Nothing behind an opaque, upright quad that reaches every pixel's centre needs drawing. In a
    // layer, what lies behind is the layer's own clear start.
    if (!material.blended && mOpenLayers.empty() && isUpright(toWindow) && onScreen.contains(Vec2(0.49)) &&
        onScreen.contains(Vec2(mWindowSize) - 0.49))
        begin(mWindowSize, mBackground);
    if (!mOpenLayers.empty()) {
        Box& area = mBatches[mOpenLayers.back()].area;
        area.add(onScreen.min());
        area.add(onScreen.max());
    }

    const auto rgba = premultiply(color, style);
    const auto vertex = [&](double x, double y, double u, double v) {
        const glm::vec2 at = toWindow(Vec2{x, y});
        return Vertex{at.x, at.y, static_cast<float>(u), static_cast<float>(v), rgba};
    };
    mQuads.push_back(
        {vertex(box.minX, box.minY, uv.minX, uv.minY), vertex(box.maxX, box.minY, uv.maxX, uv.minY),
         vertex(box.minX, box.maxY, uv.minX, uv.maxY), vertex(box.maxX, box.maxY, uv.maxX, uv.maxY)});

    if (mBatches.empty() || mBatches.back().material != material || mBatches.back().step != Step::Draw)
        mBatches.push_back({material, static_cast<int>(mQuads.size()) - 1});
    ++mBatches.back().numQuads;
    mBatches.back().tinted |= !coversFully(style);
}

void DrawList::openLayer()
{
    mOpenLayers.push_back(mBatches.size());
    mBatches.push_back({.firstQuad = static_cast<int>(mQuads.size()), .step = Step::OpenLayer});
}

void DrawList::closeLayer(double alpha)
{
    const size_t opening = mOpenLayers.back();
    mOpenLayers.pop_back();
    const Box reached = mBatches[opening].area;
    if (reached.isEmpty() || alpha <= 0) {
        mQuads.resize(mBatches[opening].firstQuad);
        mBatches.resize(opening);
        return;
    }

    const Vec2 window(mWindowSize);
    const Box area{std::max(std::floor(reached.minX), 0.0), std::max(std::floor(reached.minY), 0.0),
                   std::min(std::ceil(reached.maxX), window.x), std::min(std::ceil(reached.maxY), window.y)};
    mBatches[opening].area = area;

    const auto rgba = premultiply(WHITE, {.alpha = alpha});
    const auto vertex = [&](double x, double y) {
        return Vertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(x / window.x),
                      static_cast<float>(1 - y / window.y), rgba};
    };
    mBatches.push_back({.material = {.filter = Filter::Nearest},
                        .firstQuad = static_cast<int>(mQuads.size()),
                        .numQuads = 1,
                        .tinted = alpha < 1,
                        .step = Step::CloseLayer,
                        .area = area});
    mQuads.push_back({vertex(area.minX, area.minY), vertex(area.maxX, area.minY),
                      vertex(area.minX, area.maxY), vertex(area.maxX, area.maxY)});
    if (!mOpenLayers.empty()) {
        Box& outer = mBatches[mOpenLayers.back()].area;
        outer.add(area.min());
        outer.add(area.max());
    }
}

} // namespace plinkaroo
