#pragma once

#include "engine/entity/Entity.h"
#include "engine/text/Text.h"

#include <optional>

namespace plinkaroo {

/// One text in a box of a sprite group. Give it bounds and a text in either order, then fit and align it:
///
///     add<TextField>(group, res::HUD_FONT, Align::Center, false).setBounds(box).setText("12").fit();
class TextField : public Entity {
public:
    PLINKAROO_ENTITY(TextField, 35);

    static constexpr int MIN_FONT_SIZE = 8;
    static constexpr int MAX_FONT_SIZE = 200;

    /// `align` is that of the lines within the box.
    TextField(Group& group, ResourceId font, Align align, bool multiline);

    /// Keeps the font size and the alignment. The range is for fit(). Nothing shows without bounds.
    TextField& setText(std::string_view text, int minFontSize = MIN_FONT_SIZE,
                       int maxFontSize = MAX_FONT_SIZE);
    /// Takes the text to the top left corner of the box, in whole units, and keeps its font size.
    TextField& setBounds(const Box& bounds);
    /// Takes the largest font size of the range at which the text lies inside the box.
    TextField& fit();
    /// Lasts until the next setBounds(), and does nothing before the first. See Text::align9().
    TextField& align9(Align horizontal, Align vertical, bool byInk = true);

    /// Lays the text out, and says whether it overflows the box.
    bool redraw() const { return sprite().overflows(); }

    int fontSize() const { return sprite().fontSize(); }
    void setFontSize(int size);
    void setAlign(Align align);

    const std::string& text() const { return mText; }
    /// The lowest layer.
    const Text& sprite() const { return *mLayers.front(); }

protected:
    /// Draws the text once more, over the layers so far.
    void addLayer(Group& group, ResourceId font, Align align, bool multiline);

private:
    void showText();

    std::vector<std::unique_ptr<Text>> mLayers;
    std::string mText;
    std::optional<Box> mBounds;
    int mMinFontSize = MIN_FONT_SIZE;
    int mMaxFontSize = MAX_FONT_SIZE;
};

/// A text drawn twice, the second font over the first. Fonts with the same metrics coincide.
class TextField2 final : public TextField {
public:
    PLINKAROO_ENTITY(TextField2, 57);

    TextField2(Group& group, ResourceId lowerFont, ResourceId upperFont, Align align, bool multiline);
};

} // namespace plinkaroo
