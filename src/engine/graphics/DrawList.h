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

    enum class Step {
        Draw,
        /// Its one quad lays an opaque picture texel for texel under the whole window, so that a GPU may
        /// copy those texels rather than draw them. Only ever the first batch.
        Copy,
        /// Sends the batches up to the matching CloseLayer into a layer of their own, which starts clear.
        OpenLayer,
        /// Lays that layer over what lay beneath it, through its one quad, whose texture is the layer. The
        /// layer holds only its area, and the UVs read it as GPUs keep what they draw into: bottom row first.
        CloseLayer,
    };

    struct Batch {
        Material material;
        int firstQuad = 0;
        int numQuads = 0;
        bool tinted = false; ///< some of its quads are faded or additive
        Step step = Step::Draw;
        /// Of a layer: the whole window pixels that its quads reach.
        Box area;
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

    /// What is added from here to closeLayer() is drawn apart, and then laid over what lies beneath it
    /// at one alpha, so that the parts of a picture that fades as one do not show through each other.
    /// Layers may nest.
    void openLayer();
    void closeLayer(double alpha);

    /// What is added from here to endCrop() shows only where it lies within this box of window pixels,
    /// and within those of the crops around it. Crops may nest.
    void beginCrop(const Box& window);
    void endCrop();

    Point windowSize() const { return mWindowSize; }
    Color background() const { return mBackground; }
    /// Whether the first quad is opaque and reaches every pixel, so that the background colour never shows.
    bool coversWindow() const { return mCoversWindow; }
    const std::vector<Quad>& quads() const { return mQuads; }
    const std::vector<Batch>& batches() const { return mBatches; }

private:
    /// Whether it reaches every pixel of the window and hides all that came before it.
    bool addQuad(const Material& material, const Box& box, const Box& uv, const Transform& toWindow,
                 Color color, const Style& style);
    /// The part of a quad that lies within the crop, as quads.
    void addCut(const Quad& quad, const Material& material, bool tinted);
    void append(const Quad& quad, const Material& material, bool tinted);
    /// The window, or the innermost crop.
    Box shownArea() const;

    Point mWindowSize;
    Color mBackground = BLACK;
    bool mCoversWindow = false;
    std::vector<Quad> mQuads;
    std::vector<Batch> mBatches;
    /// The batches that opened the layers not yet closed, innermost last.
    std::vector<size_t> mOpenLayers;
    /// Of the crops not yet ended, innermost last. Each lies within the window and those before it.
    std::vector<Box> mCrops;
};

} // namespace plinkaroo
