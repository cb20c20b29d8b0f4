/*
 * Composes images on the CPU by letting cairo draw straight into the pixel memory of an Image.
 * Each painting or line makes its own short-lived cairo context, so no scale, colour or path
 * carries over to the next. Pictures, atlas rectangles and glyphs all go through paint(), which
 * maps a source rectangle onto a target box.
 */
#include "engine/graphics/Picture.h"

#include "engine/Runtime.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Text.h"

#include <cairo.h>

#include <algorithm>

namespace plinkaroo {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Surface surfaceOf(const Image& image)
{
    // cairo has one type for the surfaces it reads and those it writes.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    // The surface borrows the pixels, so the image must outlive it and keep its buffer in place.
    return {cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, image.size.x, image.size.y,
                                                image.stride()),
            cairo_surface_destroy};
}

Pen penOn(Image& image)
{
    // The context holds its own reference to the surface, which therefore outlives this temporary.
    return {cairo_create(surfaceOf(image).get()), cairo_destroy};
}

void setColor(const Pen& pen, Color color)
{
    // For 0xFF8000 the shifts 16, 8 and 0 give 1.0, about 0.5 and 0.0.
    const auto channel = [color](int shift) { return (color >> shift & 0xFF) / 255.0; };
    cairo_set_source_rgb(pen.get(), channel(16), channel(8), channel(0));
}

/// Paints the rectangle `from` of the source over the rectangle `to` of the target.
void paint(Image& target, const Box& to, const Image& source, const Box& from)
{
    if (source.isEmpty() || to.width() <= 0 || to.height() <= 0)
        return;

    const Pen pen = penOn(target);
    // From here on, lengths are in source pixels: with `from` 10 wide and `to` 20 wide the scale
    // is 2, and the rectangle of width 10 below covers 20 target pixels.
    cairo_translate(pen.get(), to.minX, to.minY);
    cairo_scale(pen.get(), to.width() / from.width(), to.height() / from.height());
    cairo_set_source_surface(pen.get(), surfaceOf(source).get(), -from.minX, -from.minY);
    cairo_rectangle(pen.get(), 0, 0, from.width(), from.height());
    cairo_fill(pen.get());
}

Box whole(const Image& image)
{
    return Box::ofSize({}, image.size);
}

} // namespace

Picture::Picture(Point size, ResourceId ground) : mImage(assetRegistry().takePixels(ground))
{
    if (mImage.isEmpty()) // nothing is unpacked where nothing is shown
        mImage = Image::blank(size);
    require(mImage.size == size, "the ground of a picture has the picture's size");
}

void Picture::fill(Color color)
{
    std::ranges::fill(mImage.pixels, OPAQUE | color);
    mImage.opaque = true;
}

void Picture::draw(ResourceId picture, const Box& box)
{
    const Image& source = assetRegistry().pixels(picture);
    paint(mImage, box, source, whole(source));
}

void Picture::blend(ResourceId page, const Box& rect, Point corner)
{
    paint(mImage, Box::ofSize(corner, rect.size()), assetRegistry().pixels(page), rect);
}

void Picture::drawPolyline(std::span<const Vec2> points, double width, Color color)
{
    const Pen pen = penOn(mImage);
    // Without a current point, cairo takes the first line_to as a move_to, so the first point
    // needs no case of its own.
    for (const Vec2& point : points)
        cairo_line_to(pen.get(), point.x, point.y);
    setColor(pen, color);
    cairo_set_line_width(pen.get(), width);
    cairo_set_line_cap(pen.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(pen.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(pen.get());
}

void Picture::draw(const Text& text)
{
    const Image& page = assetRegistry().pixels(text.font().page().id());
    const Text::Layout& layout = text.layout();
    for (const Text::PlacedGlyph& glyph : layout.glyphs) {
        // The layout places the glyph first and the text's transform acts on that; the result is
        // an upright box.
        const Box to = (text.transform() * layout.placementOf(glyph))(glyph.frame->quad);
        paint(mImage, to, page, glyph.frame->rect);
    }
}

} // namespace plinkaroo
