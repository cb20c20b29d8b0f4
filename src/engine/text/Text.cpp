/*
 * Turns UTF-8 text into placed glyphs and draws them. decode() makes code points of the text and
 * joins ligatures; layOut() breaks these into lines, places a pen for each visible glyph and
 * gathers the bounds. The setters only mark the layout as stale, and layout() makes it anew when
 * it is next asked for, so several changes in a row cost one pass.
 */
#include "engine/text/Text.h"

#include "engine/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Group.h"
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plinkaroo {
namespace {

/// Enough for any score or counter, so that one that grows in play allocates nothing.
constexpr size_t USUAL_LENGTH = 16;

/// Where something starts that leaves `room` beside it.
double offsetFor(Align align, double room)
{
    // For a room of 40, align values of -1, 0 and 1 give 0, 20 and 40. A box without a limit has
    // nothing to align to, and infinity times 0 would not be a number.
    return std::isinf(room) ? 0 : room * (static_cast<int>(align) + 1) / 2;
}

} // namespace

Text::Text(Group* group, ResourceId font) : mFont(textures().font(font)), mFontSize(mFont->size())
{
    mCodePoints.reserve(USUAL_LENGTH);
    mLayout.glyphs.reserve(USUAL_LENGTH);
    if (group)
        group->append(*this);
}

void Text::setText(std::string_view utf8)
{
    mText = utf8;
    decode();
}

void Text::useLigatures()
{
    mLigatures = true;
    decode();
}

void Text::decode()
{
    mCodePoints.clear();
    for (std::string_view rest = mText; !rest.empty();) {
        const char32_t next = takeCodePoint(rest);
        // The last entry may itself be a joined glyph, so longer ligatures build up pair by pair.
        const char32_t joined =
            mLigatures && !mCodePoints.empty() ? mFont->ligature(mCodePoints.back(), next) : 0;
        if (joined != 0)
            mCodePoints.back() = joined;
        else
            mCodePoints += next;
    }
    mLaidOut = false;
}

void Text::setBox(Vec2 boxSize)
{
    mBox = boxSize;
    // A box and an anchor exclude each other: calling this after align9() drops the alignment.
    mAnchor.reset();
    mLaidOut = false;
}

void Text::setLineAlign(Align align)
{
    mLineAlign = align;
    mLaidOut = false;
}

void Text::setMultiline(bool multiline)
{
    mMultiline = multiline;
    mLaidOut = false;
}

void Text::setFontSize(int size)
{
    mFontSize = size;
    mLaidOut = false;
}

void Text::fit(int min, int max)
{
    while (min < max) {
        // Halves the range to find the largest size that fits. The middle is rounded up, for with
        // 10 and 11 left a middle of 10 that fits would change nothing and the loop would not end.
        // The smallest size is used even if it overflows.
        setFontSize((min + max + 1) / 2);
        if (overflows())
            max = mFontSize - 1;
        else
            min = mFontSize;
    }
    setFontSize(min);
}

bool Text::overflows() const
{
    // Moving the bounds to their anchor may have cost them a last bit.
    constexpr double TOLERANCE = 1e-6;
    return size().x > mBox.x + TOLERANCE || size().y > mBox.y + TOLERANCE;
}

void Text::align9(const Box& rectangle, Align horizontal, Align vertical, bool byInk)
{
    position = rectangle.min();
    mAnchor = {rectangle.size(), horizontal, vertical, byInk};
    mLaidOut = false;
}

const Text::Layout& Text::layout() const
{
    if (!std::exchange(mLaidOut, true))
        layOut();
    return mLayout;
}

void Text::layOut() const
{
    mLayout.glyphs.clear();
    mLayout.scale = static_cast<double>(mFontSize) / mFont->size();
    mLayout.bounds = {};

    const double lineHeight = mFont->lineHeight() * mLayout.scale;
    std::u32string_view rest = mCodePoints;
    for (double top = 0; !rest.empty(); top += lineHeight) {
        const std::u32string_view line = takeLine(rest);
        const double width = widthOf(line);
        // Aligned lines start at different places, so the bounds have to be gathered line by line.
        const Vec2 corner{offsetFor(mLineAlign, mBox.x - width), top};
        placeLine(line, corner + Vec2{mFont->padding(), mFont->base()} * mLayout.scale);
        mLayout.bounds.add(corner);
        mLayout.bounds.add(corner + Vec2{width, lineHeight});
    }

    // Text without a visible glyph stays where it is, as it has no ink to align by.
    if (mAnchor && !mLayout.glyphs.empty()) {
        const Vec2 offset = offsetToAnchor(*mAnchor);
        mLayout.bounds = mLayout.bounds.moved(offset);
        for (PlacedGlyph& glyph : mLayout.glyphs)
            glyph.pen += offset;
    }
}

double Text::widthOf(std::u32string_view line) const
{
    return (mFont->widthOf(line) + 2 * mFont->padding()) * mLayout.scale;
}

/// As many words as fit the box's width, and at least one.
std::u32string_view Text::takeLine(std::u32string_view& rest) const
{
    size_t length = mMultiline ? std::min(rest.find(U'\n'), rest.size()) : rest.size();
    while (mMultiline && length > 0 && widthOf(rest.substr(0, length)) > mBox.x) {
        // Looks only before the present cut, so each round drops a word: "one two three" is tried
        // at 13, 7 and 3 code points. A single word that is too wide stays whole and sticks out.
        const size_t lastSpace = rest.rfind(U' ', length - 1);
        if (lastSpace == std::u32string_view::npos)
            break;
        length = lastSpace;
    }
    const std::u32string_view line = rest.substr(0, length);
    // The extra one swallows the space or line break at the cut. The last line has none, hence the
    // limit.
    rest.remove_prefix(std::min(length + 1, rest.size()));
    return line;
}

void Text::placeLine(std::u32string_view line, Vec2 pen) const
{
    // Has to step through the line just as BitmapFont::widthOf() does, or lines would be aligned
    // by a width they do not have.
    char32_t previous = 0;
    for (const char32_t codePoint : line) {
        const BitmapFont::Glyph* glyph = mFont->findGlyph(codePoint);
        if (!glyph)
            continue;
        pen.x += mFont->kerning(std::exchange(previous, codePoint), codePoint) * mLayout.scale;
        // A space moves the pen but leaves nothing to draw.
        if (codePoint != U' ' && glyph->frame.quad.width() > 0)
            mLayout.glyphs.push_back({&glyph->frame, pen});
        pen.x += glyph->advance * mLayout.scale;
    }
}

Vec2 Text::offsetToAnchor(const Anchor& anchor) const
{
    Box across = mLayout.bounds;
    // Ink counts only across. The height stays that of the lines, so the baseline does not depend
    // on which letters the text has.
    if (anchor.byInk) {
        across = {};
        for (const PlacedGlyph& glyph : mLayout.glyphs) {
            across.add(mLayout.placementOf(glyph)(glyph.frame->quad.min()));
            across.add(mLayout.placementOf(glyph)(glyph.frame->quad.max()));
        }
    }
    // Ink from 4 to 64 in a width of 100 leaves a room of 40; centred, it moves by 20 - 4 = 16.
    return {offsetFor(anchor.horizontal, anchor.size.x - across.width()) - across.minX,
            offsetFor(anchor.vertical, anchor.size.y - mLayout.bounds.height())};
}

void Text::renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const
{
    const DrawList::Style style{.alpha = opacity, .smooth = smooth};
    for (const PlacedGlyph& glyph : layout().glyphs)
        frame.add(mFont->page(), *glyph.frame, nodeToWindow * mLayout.placementOf(glyph), style);
}

} // namespace plinkaroo
