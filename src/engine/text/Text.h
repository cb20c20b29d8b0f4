#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/graphics/Node.h"

#include <string>
#include <vector>

namespace plinkaroo {

class BitmapFont;
struct Frame;

/// Along one axis: left or top, centre, right or bottom.
enum class Align { Start = -1, Center = 0, End = 1 };

/// A UTF-8 text in a bitmap font, laid out in a text box that starts at the node's (0, 0). Its content
/// is the box round the laid-out lines. A character that the font lacks is left out.
class Text final : public Node {
public:
    /// `font` is the id of the font's page. The size starts as the font's own, the box as unlimited.
    Text(Group* group, ResourceId font);

    void setText(std::string_view utf8);
    const std::string& text() const { return mText; }

    /// Also takes the text back to the box's top-left corner, undoing align9().
    void setBox(Vec2 boxSize);
    /// Of the lines within the box.
    void setLineAlign(Align align);
    /// Lets the text break between words.
    void setMultiline(bool multiline);
    /// Draws the letter pairs registered with the font as one glyph.
    void useLigatures();

    /// The height of the em in the node's units.
    int fontSize() const { return mFontSize; }
    void setFontSize(int size);
    /// Takes the largest size in the range at which nothing overflows; `min` when there is none.
    void fit(int min, int max);
    bool overflows() const;

    /// Places the laid-out text in a rectangle of the group's space, and keeps it aligned there when
    /// the text or its size changes. `byInk` measures it across by what is drawn, which centres words
    /// best; otherwise by its advances, which keeps a changing number steady.
    void align9(const Box& rectangle, Align horizontal, Align vertical, bool byInk = true);

    Box contentBounds() const override { return layout().bounds; }

    struct PlacedGlyph {
        const Frame* frame;
        Vec2 pen;
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        double scale = 1; ///< from the font's units to the node's
        Box bounds;

        /// From the space of a glyph's quad into the node's.
        Transform placementOf(const PlacedGlyph& glyph) const { return {{scale, 0}, {0, scale}, glyph.pen}; }
    };
    const Layout& layout() const;
    const BitmapFont& font() const { return *mFont; }

    /// Off, the glyphs are drawn without filtering.
    bool smooth = true;

private:
    struct Anchor {
        Vec2 size;
        Align horizontal;
        Align vertical;
        bool byInk;
    };

    void renderContent(DrawList& frame, const Transform& nodeToWindow, double opacity) const override;
    void decode();
    void layOut() const;
    void placeLine(std::u32string_view line, Vec2 pen) const;
    Vec2 offsetToAnchor(const Anchor& anchor) const;
    std::u32string_view takeLine(std::u32string_view& rest) const;
    double widthOf(std::u32string_view line) const;

    std::shared_ptr<BitmapFont> mFont;
    std::string mText;
    std::u32string mCodePoints;
    Vec2 mBox{INFINITE};
    Align mLineAlign = Align::Start;
    bool mMultiline = false;
    bool mLigatures = false;
    int mFontSize;
    std::optional<Anchor> mAnchor;

    mutable Layout mLayout;
    mutable bool mLaidOut = false;
};

} // namespace plinkaroo
