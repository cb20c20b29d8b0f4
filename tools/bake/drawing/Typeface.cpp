/*
 * Turns a line of text into SVG path data or a width, with HarfBuzz doing the shaping and the
 * drawing. Both ways go through shape(), so an outline and its advance agree on kerning and on
 * missing characters. For an outline, HarfBuzz calls back into a Pen, which scales each point,
 * flips it and gathers the path and its box. The font, the callbacks and the id of the zero are
 * made on first use and then kept.
 */
#include "bake/drawing/Typeface.h"

#include "bake/drawing/Value.h"
#include "engine/core/Error.h"
#include "generated/BakerSettings.h"

#include <glm/common.hpp>
#include <hb-cplusplus.hh>

#include <memory>
#include <vector>

namespace plinkaroo::typeface {
namespace {

// The font holds a reference to its face, and the face one to the file's data, so the local
// handles can go when this returns.
hb::unique_ptr<hb_font_t> loadFont()
{
    const hb::unique_ptr<hb_blob_t> file(hb_blob_create_from_file_or_fail(TYPEFACE_FILE));
    if (!file)
        throw Error(std::string("cannot read the typeface ") + TYPEFACE_FILE);
    const hb::unique_ptr<hb_face_t> face(hb_face_create(file.get(), 0));
    return hb::unique_ptr<hb_font_t>(hb_font_create(face.get()));
}

hb_font_t* font()
{
    static const hb::unique_ptr<hb_font_t> loaded = loadFont();
    return loaded.get();
}

double unitAt(double size)
{
    // Pixels for one unit of the font's own grid: a size of 20 in a font of 1000 units to the em
    // gives 0.02.
    return size / hb_face_get_upem(hb_font_get_face(font()));
}

struct ShapedGlyph {
    hb_codepoint_t id;
    int advance;
};

std::vector<ShapedGlyph> shape(std::string_view text)
{
    // Kerning is measured on pairs, which must not fuse.
    constexpr hb_feature_t NO_LIGATURES = {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                           HB_FEATURE_GLOBAL_END};

    const hb::unique_ptr<hb_buffer_t> buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
    hb_shape(font(), buffer.get(), &NO_LIGATURES, 1);

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < hb_buffer_get_length(buffer.get()); ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character. Index 0 is the
        // glyph for what is missing.
        if (infos[i].codepoint == 0)
            throw Error("the typeface lacks a character of '" + std::string(text) + "'");
        glyphs.push_back({infos[i].codepoint, positions[i].x_advance});
    }
    return glyphs;
}

/// Gathers what HarfBuzz draws as path data.
struct Pen {
    double unit;
    double left;
    Outline outline;

    void add(char command, std::initializer_list<glm::vec2> points)
    {
        for (const glm::vec2& inFont : points) {
            // Fonts have y pointing up, hence the minus. With left 10 and unit 0.02, the point
            // (500, 700) becomes (20, -14).
            const glm::dvec2 point(left + inFont.x * unit, -inFont.y * unit);
            // An empty path marks the first point, which must replace the initial zeros of the box
            // rather than be merged with them. The control points of curves count too, so the box
            // can be larger than the ink.
            outline.min = outline.path.empty() ? point : glm::min(outline.min, point);
            outline.max = outline.path.empty() ? point : glm::max(outline.max, point);
            outline.path += command + Value(point.x).text() + " " + Value(point.y).text();
            // Only the first point carries the letter. The others of a curve follow it after a
            // space, as in "C1 2 3 4 5 6".
            command = ' ';
        }
    }
};

using Strokes = std::unique_ptr<hb_draw_funcs_t, decltype(&hb_draw_funcs_destroy)>;

// No callback is set for quadratic curves, as HarfBuzz then passes them on as cubic ones.
Strokes penStrokes()
{
    const auto move = [](hb_draw_funcs_t*, void* pen, hb_draw_state_t*, float x, float y, void*) {
        static_cast<Pen*>(pen)->add('M', {{x, y}});
    };
    const auto line = [](hb_draw_funcs_t*, void* pen, hb_draw_state_t*, float x, float y, void*) {
        static_cast<Pen*>(pen)->add('L', {{x, y}});
    };
    const auto curve = [](hb_draw_funcs_t*, void* pen, hb_draw_state_t*, float x1, float y1, float x2,
                          float y2, float x, float y, void*) {
        static_cast<Pen*>(pen)->add('C', {{x1, y1}, {x2, y2}, {x, y}});
    };
    const auto close = [](hb_draw_funcs_t*, void* pen, hb_draw_state_t*, void*) {
        static_cast<Pen*>(pen)->outline.path += 'Z';
    };

    Strokes strokes(hb_draw_funcs_create(), hb_draw_funcs_destroy);
    hb_draw_funcs_set_move_to_func(strokes.get(), move, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(strokes.get(), line, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(strokes.get(), curve, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(strokes.get(), close, nullptr, nullptr);
    return strokes;
}

/// The typeface's zero has a dot in it, which makes a small, outlined 0 look like an 8.
void dropLastContour(std::string& path)
{
    // Each contour starts with its own 'M', so the last one runs from there to the end. The path
    // must hold at least one.
    path.erase(path.rfind('M'));
}

} // namespace

Outline outline(std::string_view text, double size, double left)
{
    static const Strokes strokes = penStrokes();
    static const hb_codepoint_t zero = shape("0").front().id;

    Pen pen{unitAt(size), left};
    for (const ShapedGlyph& glyph : shape(text)) {
        hb_font_get_glyph_shape(font(), glyph.id, strokes.get(), &pen);
        // This must follow the drawing of each zero at once, while the dot is still the last
        // contour in the path. The box stays as it was.
        if (glyph.id == zero)
            dropLastContour(pen.outline.path);
        // The advance already contains the kerning towards the next glyph.
        pen.left += glyph.advance * pen.unit;
    }
    return pen.outline;
}

double advance(std::string_view text, double size)
{
    // The sum is kept in whole font units and scaled once, so no rounding builds up over a long
    // line.
    int units = 0;
    for (const ShapedGlyph& glyph : shape(text))
        units += glyph.advance;
    return units * unitAt(size);
}

} // namespace plinkaroo::typeface
