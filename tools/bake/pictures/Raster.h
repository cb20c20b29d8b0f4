#pragma once

#include <cairo.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plinkaroo {

/// As cairo keeps it: the colour is multiplied by the alpha.
struct Pixel {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

struct PixelRect {
    glm::ivec2 corner{0};
    glm::ivec2 size{0};
};

struct Raster {
    using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

    /// Transparent all over.
    explicit Raster(glm::ivec2 extent = {0, 0}) : size(extent), pixels(static_cast<size_t>(size.x) * size.y)
    {}

    Pixel& at(int x, int y) { return pixels[y * size.x + x]; }
    const Pixel& at(int x, int y) const { return pixels[y * size.x + x]; }

    /// Draws on these pixels, and must not outlive them.
    Painter painter();

    /// What shows, with a transparent border of one pixel where there is room for it.
    PixelRect visibleRect() const;
    Raster cropped(PixelRect rect) const;

    bool operator==(const Raster&) const = default;

    glm::ivec2 size;
    std::vector<Pixel> pixels;
};

/// Draws an SVG document of `size` layout units at `scale` pixels per unit, from the image's corner.
void renderSvg(const std::string& document, glm::dvec2 size, glm::dvec2 scale, Raster& image);

} // namespace plinkaroo
