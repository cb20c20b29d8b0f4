#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace plinkaroo {

/// A rectangle of plain SVG: a whole picture, one frame, or one glyph. Lengths are in layout units.
struct Canvas {
    std::string name; ///< of a frame; a glyph's character
    glm::dvec2 size{0};
    std::string viewBox;
    /// A decoration's corner on the map; a glyph's corner seen from the pen.
    std::optional<glm::dvec2> position;
    std::string shapes;
};

struct FontStyle {
    double size = 0;
    double lineHeight = 0;
    double padding = 0;
    double spacing = 0;
};

/// A drawing with its parts, loops and expressions worked out.
struct Drawing {
    Canvas picture;             ///< whatever stands outside frames, which they can refer to
    std::vector<Canvas> frames; ///< or glyphs
    std::optional<FontStyle> font;
    std::string imported;       ///< the definitions of other files
    std::string rootAttributes; ///< those of <svg> that its content inherits

    /// A complete SVG document that shows the picture or one of the frames.
    std::string document(const Canvas& canvas) const;

    /// Differs whenever two drawings do.
    std::string fingerprint() const;
};

/// The letters that draw a glyph: itself, unless it is a ligature that the typeface may lack.
std::string lettersOf(const std::string& character);

} // namespace plinkaroo
