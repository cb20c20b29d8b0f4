/*
 * Walks the XML tree of a drawing in document order and writes plain SVG text as it goes, with
 * loops, conditions, parts and expressions worked out. The recursion handles one node at a time,
 * and a Cursor passed down says which variables apply, which string receives the output and which
 * part is in use. Nothing is looked up ahead, so a let, define or import has to be reached before
 * what relies on it. Frames and glyphs write to canvases of their own, and imported definitions to
 * a separate string. An error gets its place in the source on the way out.
 */
#include "bake/drawing/Expander.h"

#include "bake/drawing/Expression.h"
#include "bake/drawing/SourceFiles.h"
#include "bake/drawing/Typeface.h"
#include "bake/support/Words.h"
#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace plinkaroo {
namespace {

using Node = pugi::xml_node;
using Names = std::set<std::string_view>;

constexpr int FRAME_NUMBER_DIGITS = 4;
// The first use has depth 0, so 61 uses may nest. Beyond that a part that uses itself is reported,
// instead of recursing until the stack runs out.
constexpr int DEEPEST_PART = 60;
constexpr double USUAL_LINE_HEIGHT = 1.2;

const Names SHAPES = {"circle", "ellipse", "g",    "line", "path", "polygon", "polyline", "rect",
                      "stop",   "svg",     "text", "use",  "desc", "title",   "tspan",    "textPath"};
const Names DEFINITIONS = {"clipPath", "defs",    "filter",         "linearGradient", "marker",
                           "mask",     "pattern", "radialGradient", "style",          "symbol"};
// Frames, clips and glyphs are not listed, so they are passed over at the top of an imported file,
// as plain shapes are. A file can thus show a picture of its own and still lend its parts to
// others.
const Names IMPORTED_ADDITIONS = {"define", "for", "if", "import", "let"};

bool isSvgElement(std::string_view name)
{
    // Filter steps are told by their spelling: feGaussianBlur has a capital after "fe". The length
    // is tested first because name[2] is read.
    const bool isFilterStep = name.size() > 2 && name.starts_with("fe") && std::isupper(name[2]);
    return isFilterStep || SHAPES.contains(name) || DEFINITIONS.contains(name);
}

// The parser has already decoded entities, so they must be encoded again. The double quote is
// among them because attributes() puts its values between double quotes.
std::string escaped(std::string_view text)
{
    std::string result;
    for (const char character : text) {
        switch (character) {
        case '<': result += "&lt;"; break;
        case '&': result += "&amp;"; break;
        case '"': result += "&quot;"; break;
        default: result += character;
        }
    }
    return result;
}

/// The words of a row. A text in the last of the `count` columns, such as path data, runs to the row's end.
std::vector<std::string_view> cellsOf(std::string_view row, size_t count)
{
    std::vector<std::string_view> cells;
    while (!row.empty()) {
        // With three columns, "3 4 M0 0L5 5" gives "3", "4" and "M0 0L5 5". A last cell that
        // starts with a digit or a sign is taken as one word, so further words make the row too
        // long and repeatForRows() rejects it.
        const bool takesRest = cells.size() + 1 == count && std::isalpha(row.front());
        cells.push_back(takesRest ? std::exchange(row, {}) : takeWord(row));
    }
    return cells;
}

/// An error whose message already says where it is.
class PlacedError : public Error {
public:
    using Error::Error;
};

/// One use of a part.
struct Use {
    Node node;
    const Scope* scope;
    // Null for a use outside any part. The links point at locals of usePart() calls still running,
    // so they hold only while those parts are being expanded.
    const Use* outer;
    int depth;
};

/// Where the expansion stands.
struct Cursor {
    Scope* scope;
    std::string* out;
    const Use* use = nullptr;
    bool onlyDefinitions = false; ///< at the top of an imported file

    // Keeps onlyDefinitions, so that the content of a loop or condition at the top of an imported
    // file is filtered too. Going into an element drops the flag.
    Cursor within(Scope& inner) const { return {&inner, out, use, onlyDefinitions}; }
};

class Expander {
public:
    // Only a reference to the context is kept, so it must outlive the expander.
    explicit Expander(const DrawingContext& context) : mContext(context) {}

    Drawing expandFile(const std::filesystem::path& file)
    {
        const Node root = mFiles.load(file);
        Scope scope(&mContext.variables);
        const Cursor at{&scope, &mDrawing.picture.shapes};
        // The content comes first: its variables land in this same scope, so the size and
        // attributes of the root may use what a let at the top has set. Whether a size is needed
        // at all also depends on the frames found here.
        expandContent(root, at);
        reportingPlace(root, at, [&] {
            if (mDrawing.frames.empty())
                measure(mDrawing.picture, root, at);
            mDrawing.rootAttributes = attributes(root, at, [](std::string_view name) {
                return name != "width" && name != "height" && name != "viewBox" && !name.starts_with("xmlns");
            });
        });
        // The drawing is moved out, so one Expander serves for one file.
        return std::move(mDrawing);
    }

private:
    void expandContent(Node parent, const Cursor& at)
    {
        for (const Node node : parent.children())
            reportingPlace(node, at, [&] { expand(node, at); });
    }

    void expandInOwnScope(Node parent, const Cursor& at)
    {
        // A let in here ends with the element and does not reach the siblings after it.
        Scope scope(at.scope);
        expandContent(parent, at.within(scope));
    }

    void expand(Node node, const Cursor& at)
    {
        static const std::map<std::string_view, void (Expander::*)(Node, const Cursor&)> additions = {
            {"let", &Expander::let},           {"for", &Expander::repeat},
            {"if", &Expander::keepIf},         {"define", &Expander::define},
            {"children", &Expander::children}, {"import", &Expander::importFile},
            {"frame", &Expander::frame},       {"clip", &Expander::clip},
            {"glyph", &Expander::glyphs},
        };

        // Additions win over parts, and parts over SVG. A part may therefore take the name of an
        // SVG element and replace it, but a part called "let" would never be reached.
        const std::string_view name = node.name();
        // Text has no name, so it is dropped here too.
        if (at.onlyDefinitions && !DEFINITIONS.contains(name) && !IMPORTED_ADDITIONS.contains(name))
            return;
        // Text is copied without looking for expressions, so the braces of a style sheet survive.
        if (node.type() != pugi::node_element)
            *at.out += escaped(node.value());
        else if (const auto addition = additions.find(name); addition != additions.end())
            (this->*addition->second)(node, at);
        else if (const auto part = mParts.find(name); part != mParts.end())
            usePart(part->second, node, at);
        else if (isSvgElement(name))
            copyElement(node, at);
        else
            throw Error("<" + std::string(name) + "> is neither SVG nor a part defined so far");
    }

    void copyElement(Node node, const Cursor& at)
    {
        const std::string name = node.name();
        *at.out += "<" + name + attributes(node, at, [](std::string_view) { return true; }) + ">";
        // This cursor leaves onlyDefinitions at false: whatever stands inside an imported gradient
        // or symbol belongs to it and is copied whole.
        expandInOwnScope(node, {at.scope, at.out, at.use});
        *at.out += "</" + name + ">";
    }

    void let(Node node, const Cursor& at)
    {
        // The variables go into the scope of the surrounding content, one after the other, so each
        // can use those before it.
        for (const pugi::xml_attribute variable : node.attributes())
            at.scope->set(variable.name(), value(variable, at));
    }

    void repeat(Node node, const Cursor& at)
    {
        if (node.attribute("each"))
            return repeatForRows(node, at);
        const pugi::xml_attribute counter = node.first_attribute();
        const std::string range = text(counter, at);
        const size_t dots = range.find("..");
        if (dots == std::string::npos || counter.next_attribute())
            throw Error(R"(<for> takes one range, as in i="0..9", or each="…" and in="…")");
        // The halves are expressions themselves, so "0..n - 1" works without braces.
        const double first = evaluate(range.substr(0, dots), *at.scope, mContext.functions).number();
        const double last = evaluate(range.substr(dots + 2), *at.scope, mContext.functions).number();
        // Both ends are included: 0..3 runs four times, 0.5..3 gives 0.5, 1.5 and 2.5, and 0..-1
        // does nothing. Adding a whole step to the start keeps rounding errors from piling up.
        for (int step = 0; first + step <= last; ++step) {
            Scope scope(at.scope);
            scope.set(counter.name(), first + step);
            expandContent(node, at.within(scope));
        }
    }

    void repeatForRows(Node node, const Cursor& at)
    {
        const std::vector<std::string_view> names = wordsOf(node.attribute("each").value());
        const std::string table = text(required(node, "in"), at);
        for (const std::string_view row : split(table, ';')) {
            // Empty rows are skipped below, so the table may end with a semicolon.
            const std::vector<std::string_view> cells = cellsOf(withoutMargins(row), names.size());
            if (cells.empty())
                continue;
            if (cells.size() != names.size()) {
                throw Error("the row '" + std::string(withoutMargins(row)) + "' must have " +
                            std::to_string(names.size()) + " values");
            }
            Scope scope(at.scope);
            for (size_t i = 0; i < names.size(); ++i)
                scope.set(names[i], Value::read(cells[i]));
            expandContent(node, at.within(scope));
        }
    }

    void keepIf(Node node, const Cursor& at)
    {
        // A variable set inside the condition is gone after it. To choose a value for later use, a
        // let with a ?: expression is needed.
        if (number(node, "test", at) != 0)
            expandInOwnScope(node, at);
    }

    // Only the node is stored, and its content is expanded anew for each use. Parts have no scope:
    // one defined inside a group stays known after it, and a later definition of the same name
    // replaces the earlier.
    void define(Node node, const Cursor&) { mParts[required(node, "name").value()] = node; }

    void usePart(Node part, Node node, const Cursor& at)
    {
        const Use use{node, at.scope, at.use, at.use ? at.use->depth + 1 : 0};
        if (use.depth > DEEPEST_PART)
            throw Error("a part uses itself without end");
        // The attributes of a definition are its parameters with their defaults, except for
        // "name", which names the part itself.
        const auto isParameter = [part](const char* name) {
            return std::string_view(name) != "name" && part.attribute(name);
        };

        // The scope builds on that of the use, so the content of a part can also see the variables
        // around the place where it is used.
        Scope scope(at.scope);
        const Cursor inside{&scope, at.out, &use};
        // A number of its own for each use lets a part build ids that do not clash when it appears
        // twice. It is set before the parameters, so their defaults can use it.
        scope.set("uid", ++mNumUses);
        for (const pugi::xml_attribute parameter : part.attributes()) {
            const pugi::xml_attribute given = node.attribute(parameter.name());
            // Given values are worked out where the part is used, defaults inside the part, where
            // earlier parameters are known. With r="4" and d="{r * 2}" in the definition, a use
            // with r="5" gets d = 10.
            if (isParameter(parameter.name()))
                scope.set(parameter.name(), given ? value(given, at) : value(parameter, inside));
        }

        // Without a needless group, a part can also stand in a gradient or a clip path.
        const std::string group = attributes(node, at, std::not_fn(isParameter));
        *at.out += group.empty() ? "" : "<g" + group + ">";
        expandContent(part, inside);
        *at.out += group.empty() ? "" : "</g>";
    }

    void children(Node, const Cursor& at)
    {
        if (!at.use)
            throw Error("<children/> stands outside a part");
        Scope scope(at.use->scope, at.scope);
        // The content was written where the part is used, so the cursor steps out to the outer
        // use. A children element within it then means the content given to that outer part, not
        // this one again.
        expandContent(at.use->node, {&scope, at.out, at.use->outer});
    }

    void importFile(Node node, const Cursor& at)
    {
        // The path is relative to the file that holds the import, not to the drawing that is being
        // expanded.
        const std::filesystem::path file =
            mFiles.pathOf(node).parent_path() / text(required(node, "href"), at);
        // A second import of the same file adds nothing, which avoids duplicate definitions and
        // ends circles of imports.
        if (mFiles.isLoaded(file))
            return;
        // Gathered apart, so that the definitions of a nested import are added whole, ahead of
        // those of the file that asked for them.
        std::string definitions;
        expandContent(mFiles.load(file), {.scope = at.scope, .out = &definitions, .onlyDefinitions = true});
        mDrawing.imported += definitions;
    }

    void frame(Node node, const Cursor& at) { addFrame(text(required(node, "name"), at), node, at); }

    void clip(Node node, const Cursor& at)
    {
        const int from = static_cast<int>(number(node, "from", at));
        const int to = static_cast<int>(number(node, "to", at));
        const std::string name = text(required(node, "name"), at);
        for (int n = from; n <= to; ++n) {
            const double step = n - from;
            Scope scope(at.scope);
            scope.set("n", n);
            // From 0 to 7, t runs from 0 to 1 in sevenths, and phase from 0 to 0.875 in eighths,
            // so a loop does not show its first pose twice. The max() keeps t at 0 for a clip of
            // one frame, where it would be 0 / 0.
            scope.set("t", step / std::max(1, to - from));
            scope.set("phase", step / (to - from + 1));
            // The size and position are worked out in the inner scope, so they may change from
            // frame to frame.
            addFrame(name + padWithZeros(n, FRAME_NUMBER_DIGITS), node, at.within(scope));
        }
    }

    void addFrame(const std::string& name, Node node, const Cursor& at)
    {
        if (std::ranges::count(mDrawing.frames, name, &Canvas::name) > 0)
            throw Error("there is already a frame '" + name + "'");
        // The canvas stays a local until it is done. The cursor points at its shapes, and a nested
        // frame could move the elements of the vector.
        Canvas canvas{name};
        measure(canvas, node, at);
        // Giving one coordinate makes the other compulsory, as number() rejects a missing
        // attribute.
        if (node.attribute("x") || node.attribute("y"))
            canvas.position = {number(node, "x", at), number(node, "y", at)};
        expandInOwnScope(node, {at.scope, &canvas.shapes, at.use});
        mDrawing.frames.push_back(std::move(canvas));
    }

    void glyphs(Node node, const Cursor& at)
    {
        const auto numberOr = [&](const char* name, double otherwise) {
            return node.attribute(name) ? number(node, name, at) : otherwise;
        };
        const double size = number(node, "size", at);
        mDrawing.font = {size, numberOr("lineHeight", std::round(size * USUAL_LINE_HEIGHT)),
                         numberOr("padding", 0), numberOr("spacing", 0)};

        std::string characters = text(required(node, "characters"), at);
        if (const auto set = mContext.characterSets.find(characters); set != mContext.characterSets.end())
            characters = set->second;
        // The set draws a repeated character once and puts the glyphs in the order of their UTF-8
        // bytes, whatever the order in the source.
        std::set<std::string> distinct;
        for (std::string_view rest = characters; !rest.empty();) {
            const char* start = rest.data();
            takeCodePoint(rest);
            distinct.emplace(start, rest.data());
        }
        for (const std::string& character : distinct)
            addGlyph(character, *mDrawing.font, node, at);
    }

    void addGlyph(const std::string& character, const FontStyle& style, Node node, const Cursor& at)
    {
        const typeface::Outline outline =
            typeface::outline(lettersOf(character), style.size, style.spacing / 2);
        // Rounding outwards to whole units keeps the padded outline inside. With min.x = 1.3,
        // max.x = 10.2 and a padding of 2, the corner is at -1 and the width is 13 + 1 = 14.
        const glm::dvec2 corner = glm::floor(outline.min - style.padding);
        const glm::dvec2 size = glm::max(glm::ceil(outline.max + style.padding) - corner, 1.0);
        Canvas canvas{character, size, "", corner};
        for (const double length : {corner.x, corner.y, size.x, size.y})
            canvas.viewBox += (canvas.viewBox.empty() ? "" : " ") + Value(length).text();

        Scope scope(at.scope);
        scope.set("outline", outline.path);
        // A character without an outline, such as a space, still becomes a frame, but with no
        // shapes.
        if (!outline.path.empty())
            expandContent(node, {&scope, &canvas.shapes, at.use});
        mDrawing.frames.push_back(std::move(canvas));
    }

    void measure(Canvas& canvas, Node node, const Cursor& at) const
    {
        canvas.size = {number(node, "width", at), number(node, "height", at)};
        // Written as a negation so that an undefined number, which fails any comparison, is
        // rejected too.
        if (!(canvas.size.x >= 1 && canvas.size.y >= 1))
            throw Error("width and height must be at least 1");
        canvas.viewBox = escaped(text(node.attribute("viewBox"), at));
    }

    std::string attributes(Node node, const Cursor& at, const auto& isWanted) const
    {
        std::string list;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // Looking a name up finds its first attribute, so a different one here is a
            // repetition, which the parser lets through. Unwanted attributes are checked as well.
            if (attribute != node.attribute(attribute.name()))
                throw Error(std::string(attribute.name()) + " is given twice");
            if (isWanted(attribute.name()))
                list += " " + std::string(attribute.name()) + "=\"" + escaped(text(attribute, at)) + '"';
        }
        return list;
    }

    static pugi::xml_attribute required(Node node, const char* name)
    {
        if (!node.attribute(name))
            throw Error("<" + std::string(node.name()) + "> lacks the attribute " + name);
        return node.attribute(name);
    }

    std::string text(pugi::xml_attribute attribute, const Cursor& at) const
    {
        return interpolate(attribute.value(), *at.scope, mContext.functions);
    }

    Value value(pugi::xml_attribute attribute, const Cursor& at) const
    {
        return attributeValue(attribute.value(), *at.scope, mContext.functions);
    }

    double number(Node node, const char* name, const Cursor& at) const
    {
        return value(required(node, name), at).number();
    }

    void reportingPlace(Node node, const Cursor& at, const auto& step)
    {
        try {
            step();
        } catch (const PlacedError&) {
            // A node deeper down has already added its place. The levels above must pass the
            // message on, or each would put its own place in front.
            throw;
        } catch (const Error& error) {
            std::string message = mFiles.placeOf(node) + error.what();
            // Lists the uses from the innermost part outwards, like a call stack.
            for (const Use* use = at.use; use; use = use->outer)
                message += "\n    " + mFiles.placeOf(use->node) + "in <" + use->node.name() + ">";
            throw PlacedError(message);
        }
    }

    const DrawingContext& mContext;
    SourceFiles mFiles;
    // The names are views into the loaded documents, which mFiles has to keep for as long as the
    // parts are used.
    std::map<std::string_view, Node> mParts;
    int mNumUses = 0;
    Drawing mDrawing;
};

} // namespace

Drawing expandDrawing(const std::filesystem::path& file, const DrawingContext& context)
{
    return Expander(context).expandFile(file);
}

} // namespace plinkaroo
