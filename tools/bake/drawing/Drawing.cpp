/*
 * Writes a drawing's canvases out as SVG documents and sums up its contents in one text, which
 * changes when any of the parts it lists does.
 */
#include "bake/drawing/Drawing.h"

#include "bake/drawing/Value.h"

namespace plinkaroo {
namespace {

std::string pair(glm::dvec2 point)
{
    return Value(point.x).text() + " " + Value(point.y).text();
}

std::string describe(const Canvas& canvas)
{
    // A canvas without a position leaves an empty line, so the shapes are still on the fifth.
    return canvas.name + '\n' + pair(canvas.size) + '\n' + canvas.viewBox + '\n' +
           (canvas.position ? pair(*canvas.position) : "") + '\n' + canvas.shapes + '\n';
}

} // namespace

std::string Drawing::document(const Canvas& canvas) const
{
    const std::string viewBox = canvas.viewBox.empty() ? "0 0 " + pair(canvas.size) : canvas.viewBox;
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox=")" +
           viewBox + '"' + rootAttributes + "><defs>" + imported +
           (&canvas == &picture ? "" : picture.shapes) + "</defs>" + canvas.shapes + "</svg>";
}

// Whatever is added to a canvas or a font and affects the result has to be added here or in
// describe(), or a change to it would go unnoticed.
std::string Drawing::fingerprint() const
{
    std::string text = imported + rootAttributes + describe(picture);
    for (const Canvas& frame : frames)
        text += describe(frame);
    if (font)
        text += pair({font->size, font->lineHeight}) + '\n' + pair({font->padding, font->spacing});
    return text;
}

std::string lettersOf(const std::string& character)
{
    return character == "ﬀ" ? "ff" : character;
}

} // namespace plinkaroo
