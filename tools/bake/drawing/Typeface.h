#pragma once

#include <glm/vec2.hpp>

#include <string>

/// The one typeface of the game. Texts are UTF-8, `size` is the height of the em, and y points down.
/// A character that the typeface lacks throws an Error.
namespace plinkaroo::typeface {

struct Outline {
    std::string path; ///< SVG path data; empty for spaces
    glm::dvec2 min{0};
    glm::dvec2 max{0};
};

/// One kerned line, with the pen starting at (left, 0) on the baseline.
Outline outline(std::string_view text, double size, double left);

/// How far the line moves the pen.
double advance(std::string_view text, double size);

} // namespace plinkaroo::typeface
