#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Transform.h"

#include <array>
#include <vector>

namespace plinkaroo {

class GpuTexture;
class Texture;
struct Frame;

/// One frame as the GPU wants it: quads in window pixels, back to front, in as few batches as can be.
class DrawList {
public:
    struct Vertex {
        float x, y;
        float u, v;
        /// Premultiplied, so an alpha of 0 adds the colour, and additive sprites need no batch of their own.
        std::array<std::uint8_t, 4> rgba;
    };

    /// Its corners: top left, top right, bottom left, bottom right.
    using Quad = std::array<Vertex, 4>;

    enum class Filter { Nearest, Linear, Mipmapped };

    struct Material {
        const GpuTexture* texture = nullptr; ///< null for a plain colour
        bool blended = true;
        Filter filter = Filter::Linear;

        bool operator==(const Material&) const = default;
    };

    struct Batch {
        Material material;
        int firstQuad = 0;
        int numQuads = 0;
        bool tinted = false; ///< some of its quads are faded or additive
    };

    struct Style {
        double alpha = 1;
        bool additive = false;
        bool smooth = true;
    };

    DrawList();

    void begin(Point windowSize, Color background);
    void add(Texture& texture, const Frame& frame, const Transform& toWindow, const Style& style);
    /// A square of side 1.
    void add(Color color, const Transform& toWindow, const Style& style);

    Point windowSize() const { return mWindowSize; }
    Color background() const { return mBackground; }
    const std::vector<Quad>& quads() const { return mQuads; }
    const std::vector<Batch>& batches() const { return mBatches; }

private:
    void addQuad(const Material& material, const Box& box, const Box& uv, const Transform& toWindow,
                 Color color, const Style& style);

    Point mWindowSize;
    Color mBackground = BLACK;
    std::vector<Quad> mQuads;
    std::vector<Batch> mBatches;
};

} // namespace plinkaroo
