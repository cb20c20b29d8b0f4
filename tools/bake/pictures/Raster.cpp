/*
 * Lets cairo and librsvg draw straight into a raster's pixels, and finds and cuts out the part
 * that shows. No pixels are copied between drawing and raster, so the vector must not be resized
 * while a painter exists.
 */
#include "bake/pictures/Raster.h"

#include "engine/core/Bytes.h"
#include "engine/core/Error.h"

#include <glm/common.hpp>
#include <librsvg/rsvg.h>

#include <algorithm>

namespace plinkaroo {

Raster::Painter Raster::painter()
{
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        &pixels.front().blue, CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * static_cast<int>(sizeof(Pixel)));
    Painter painter(cairo_create(surface), cairo_destroy);
    // The painter holds its own reference, so the surface lives until the painter is destroyed.
    cairo_surface_destroy(surface);
    return painter;
}

PixelRect Raster::visibleRect() const
{
    // Starting from opposite extremes lets the first visible pixel set both corners, and leaves
    // `last` negative if there is none.
    glm::ivec2 first = size;
    glm::ivec2 last(-1);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (at(x, y).alpha > 0) {
                first = glm::min(first, {x, y});
                last = glm::max(last, {x, y});
            }
        }
    }
    if (last.x < 0)
        return {{0, 0}, {1, 1}};
    // Pixels visible from (3, 4) to (5, 4) in a 10 by 10 image give the corner (2, 3) and the size
    // (5, 3).
    first = glm::max(first - 1, 0);
    return {first, glm::min(last + 2, size) - first};
}

// The rect must lie within the image; nothing checks it here.
Raster Raster::cropped(PixelRect rect) const
{
    Raster part(rect.size);
    for (int y = 0; y < rect.size.y; ++y)
        std::copy_n(&at(rect.corner.x, rect.corner.y + y), rect.size.x, &part.at(0, y));
    return part;
}

void renderSvg(const std::string& document, glm::dvec2 size, glm::dvec2 scale, Raster& image)
{
    const Raster::Painter painter = image.painter();
    cairo_scale(painter.get(), scale.x, scale.y);
    const RsvgRectangle viewport{0, 0, size.x, size.y};

    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> svg(
        rsvg_handle_new_from_data(asBytes(document).data(), document.size(), &error), g_object_unref);
    // Either call fills in `error` when it fails, so the message below has a cause to read.
    if (!svg || !rsvg_handle_render_document(svg.get(), painter.get(), &viewport, &error)) {
        const std::unique_ptr<GError, decltype(&g_error_free)> cause(error, g_error_free);
        throw Error(std::string("cannot render: ") + cause->message);
    }
}

} // namespace plinkaroo
