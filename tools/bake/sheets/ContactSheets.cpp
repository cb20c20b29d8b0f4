/*
 * Draws PNG sheets from baked pages and pictures. An atlas or font sheet walks its descriptor
 * twice: the first pass measures a box for each entry, setInRows() places the boxes, and the
 * second pass draws each entry at its corner. Both passes must go in the same order, as corners
 * are matched to entries by position alone. A map sheet is painted in layers instead: picture,
 * decorations, path, numbers.
 */
#include "bake/sheets/ContactSheets.h"

#include "bake/pictures/Encoding.h"
#include "engine/core/Error.h"

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numbers>

namespace plinkaroo {
namespace {

using Json = nlohmann::ordered_json;

constexpr double SHEET_WIDTH = 2000;
constexpr double GAP = 8;
constexpr double LABEL_SIZE = 12;
// An estimate of the width of a monospace character, here 7.44 pixels.
constexpr double LABEL_CHARACTER_WIDTH = 0.62 * LABEL_SIZE;

glm::dvec2 pointAt(const Json& list, size_t index = 0)
{
    return {list.at(index).get<double>(), list.at(index + 1).get<double>()};
}

/// A baked atlas or font.
class PageView {
public:
    explicit PageView(const Baked& baked)
        : descriptor(Json::parse(asText(baked.descriptor))),
          scale(descriptor.at("scale")),
          mImage(decodeWebP(baked.data))
    {}

    /// Draws a frame or glyph pixel for pixel, with its origin at `origin`.
    void draw(cairo_t* painter, const Json& entry, glm::dvec2 origin) const
    {
        // The offset is in unscaled units, the rect in pixels of the page. Rounding the corner
        // keeps the pixels on the sheet's grid, so that they are copied and not blended: origin 8,
        // offset 1.5 and scale 2 give 11.
        const glm::dvec2 corner = glm::round(origin + pointAt(entry.at("offset")) * scale);
        Raster part = mImage.cropped({pointAt(entry.at("rect")), pointAt(entry.at("rect"), 2)});
        // Restoring afterwards keeps the frame from staying the painter's source.
        cairo_save(painter);
        cairo_set_source_surface(painter, cairo_get_target(part.painter().get()), corner.x, corner.y);
        cairo_paint(painter);
        cairo_restore(painter);
    }

    // Must stay ahead of scale, which is initialised from it.
    const Json descriptor;
    const double scale;

private:
    Raster mImage;
};

/// Boxes set in rows, like words.
struct Rows {
    std::vector<glm::dvec2> corners;
    glm::dvec2 size{0};
};

// The size takes in a margin of GAP on the right and below. Without boxes it stays 0.
Rows setInRows(const std::vector<glm::dvec2>& boxes, double gap)
{
    Rows rows;
    glm::dvec2 pen(GAP);
    for (const glm::dvec2& box : boxes) {
        // A box too wide for the sheet stays alone at the start of a row, and the sheet grows: a
        // width of 1990 gives 8 + 1990 + 8 = 2006. The new row starts below the lowest box so far,
        // with the gap already counted in.
        if (pen.x > GAP && pen.x + box.x + GAP > SHEET_WIDTH)
            pen = {GAP, rows.size.y};
        // Only the corner is rounded, while the pen keeps its fraction, so errors don't add up
        // along a row. Boxes 10.4 wide without a gap start at 8, 18 and 29.
        rows.corners.push_back(glm::round(pen));
        rows.size = glm::max(rows.size, glm::ceil(pen + box + GAP));
        pen.x += box.x + gap;
    }
    return rows;
}

Raster backdrop(glm::dvec2 size)
{
    constexpr Pixel SLATE{.blue = 0xa4, .green = 0x88, .red = 0x78, .alpha = 0xff};

    Raster sheet(size);
    std::ranges::fill(sheet.pixels, SLATE);
    return sheet;
}

// The pen is the left end of the text's baseline, not its upper corner.
void label(cairo_t* painter, const std::string& text, glm::dvec2 pen, double size)
{
    cairo_select_font_face(painter, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(painter, size);
    cairo_set_source_rgb(painter, 0, 0, 0);
    cairo_move_to(painter, pen.x, pen.y);
    cairo_show_text(painter, text.c_str());
    // Showing text leaves a current point behind, from which a later arc would draw a line.
    cairo_new_path(painter);
}

Raster atlasSheet(const PageView& atlas)
{
    const Json& frames = atlas.descriptor.at("frames");
    std::vector<glm::dvec2> boxes;
    for (const auto& [name, frame] : frames.items()) {
        const glm::dvec2 size = pointAt(frame.at("size")) * atlas.scale;
        // A box is as wide as the frame or its name, whichever is wider, so labels don't run into
        // each other. A name of 20 characters takes 148.8 pixels.
        boxes.emplace_back(std::max(size.x, static_cast<double>(name.size()) * LABEL_CHARACTER_WIDTH),
                           size.y + LABEL_SIZE);
    }

    const Rows rows = setInRows(boxes, GAP);
    Raster sheet = backdrop(rows.size);
    const Raster::Painter painter = sheet.painter();
    auto corner = rows.corners.begin();
    for (const auto& [name, frame] : frames.items()) {
        const glm::dvec2 size = pointAt(frame.at("size")) * atlas.scale;
        // The faint box marks the frame's full size, so that empty margins around the drawn part
        // can be seen.
        cairo_set_source_rgba(painter.get(), 1, 1, 1, 0.12);
        cairo_rectangle(painter.get(), corner->x, corner->y, size.x, size.y);
        cairo_fill(painter.get());
        atlas.draw(painter.get(), frame, *corner);
        // The baseline is at the bottom of the strip that the box keeps for the label.
        label(painter.get(), name, {corner->x, corner->y + size.y + LABEL_SIZE}, LABEL_SIZE);
        ++corner;
    }
    return sheet;
}

Raster fontSheet(const PageView& font)
{
    const Json& glyphs = font.descriptor.at("glyphs");
    std::vector<glm::dvec2> boxes;
    // A box is the glyph's advance by the line height, and the rows have no gap, so the glyphs
    // stand as close as in text.
    for (const Json& glyph : glyphs)
        boxes.push_back(
            glm::dvec2(glyph.at("advance").get<double>(), font.descriptor.at("lineHeight").get<double>()) *
            font.scale);

    const Rows rows = setInRows(boxes, 0);
    Raster sheet = backdrop(rows.size);
    // Leads from the top of a line to its baseline, from which the glyphs' offsets count.
    const glm::dvec2 toPen(0, font.descriptor.at("base").get<double>() * font.scale);
    auto corner = rows.corners.begin();
    for (const Json& glyph : glyphs)
        font.draw(sheet.painter().get(), glyph, *corner++ + toPen);
    return sheet;
}

// The path is a flat list with eight numbers for each curve: start, two control points and end.
// Its length must be a multiple of eight, since the indexing in the loop is unchecked. Sixteen
// numbers give two curves and three nodes.
void sketchPath(cairo_t* painter, const Json& path)
{
    constexpr size_t NUMBERS_PER_SEGMENT = 8;
    constexpr double NODE_RADIUS = 36;

    std::vector<glm::dvec2> nodes = {pointAt(path)};
    cairo_move_to(painter, nodes[0].x, nodes[0].y);
    for (size_t i = 0; i < path.size(); i += NUMBERS_PER_SEGMENT) {
        // The start in path[i] and path[i + 1] is skipped, as the curve goes on from where the
        // last one ended.
        cairo_curve_to(painter, path[i + 2], path[i + 3], path[i + 4], path[i + 5], path[i + 6], path[i + 7]);
        nodes.push_back(pointAt(path, i + 6));
    }
    cairo_set_source_rgba(painter, 1, 1, 1, 0.8);
    cairo_set_line_width(painter, GAP);
    // Stroking also clears the path, so the first node's circle starts without a line to it.
    // Filling does the same for the next.
    cairo_stroke(painter);

    cairo_set_source_rgb(painter, 1, 0.4, 0.65);
    for (const glm::dvec2& node : nodes) {
        cairo_arc(painter, node.x, node.y, NODE_RADIUS, 0, 2 * std::numbers::pi);
        cairo_fill(painter);
    }
}

void sketchNumbers(cairo_t* painter, const Json& anchors)
{
    constexpr double DIGIT_SIZE = 36;

    // Nodes count from 1. The number goes to the lower left of its anchor: for (100, 200) its
    // baseline starts at (56.8, 236).
    for (size_t node = 0; node < anchors.size() / 2; ++node)
        label(painter, std::to_string(node + 1),
              pointAt(anchors, 2 * node) + glm::dvec2(-1.2, 1) * DIGIT_SIZE, DIGIT_SIZE);
}

void writePng(Raster image, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    if (cairo_surface_write_to_png(cairo_get_target(image.painter().get()), file.c_str()) !=
        CAIRO_STATUS_SUCCESS)
        throw Error("cannot write " + file.string());
}

} // namespace

void writeContactSheet(const Baked& baked, const std::filesystem::path& file)
{
    // A result without a descriptor is a plain picture. Otherwise "glyphs" tells a font from an
    // atlas.
    if (baked.descriptor.empty())
        return writePng(decodeWebP(baked.data), file);
    const PageView page(baked);
    writePng(page.descriptor.contains("glyphs") ? fontSheet(page) : atlasSheet(page), file);
}

void writeMapSheet(const Baked& picture, const Baked& decorations, const Baked& mapDescription, int layout,
                   const std::filesystem::path& file)
{
    Raster sheet = decodeWebP(picture.data);
    const Raster::Painter painter = sheet.painter();
    const PageView atlas(decorations);
    using FramesByName = std::map<std::string, Json>;
    // The map sorts the frames by name, so where two overlap the later name lies on top. Their
    // positions are used unscaled and must be in pixels of the picture.
    for (const auto& [name, frame] : atlas.descriptor.at("frames").get<FramesByName>())
        atlas.draw(painter.get(), frame, pointAt(frame.at("position")));

    const Json maps = Json::parse(asText(mapDescription.data));
    // An unknown layout throws here, before anything is written.
    sketchPath(painter.get(), maps.at("paths").at(layout));
    sketchNumbers(painter.get(), maps.at("numbers").at(layout));
    writePng(sheet, file);
}

} // namespace plinkaroo
