#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/graphics/Image.h"

#include <span>

namespace plinkaroo {

class Text;

/// A bitmap that is composed in memory, with no help from the GPU. It starts transparent.
class Picture {
public:
    explicit Picture(Point size) : mImage(Image::blank(size)) {}
    /// Starts as a picture asset of that size instead, and takes its pixels from the registry.
    Picture(Point size, ResourceId ground);

    void fill(Color color);
    /// Blends a picture asset over a box, scaled smoothly.
    void draw(ResourceId picture, const Box& box);
    /// Blends a rectangle of an asset's pixels over the picture, as it is.
    void blend(ResourceId page, const Box& rect, Point corner);
    /// A smooth, opaque line with round ends and joins.
    void drawPolyline(std::span<const Vec2> points, double width, Color color);
    /// Draws a text at its position.
    void draw(const Text& text);

    /// Ends the picture.
    Image takeImage() { return std::move(mImage); }

private:
    Image mImage;
};

} // namespace plinkaroo
