#pragma once

#include "engine/graphics/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace plinkaroo {

/// The glyphs on one page. Lengths are in layout units, at the font's own size.
class BitmapFont {
public:
    struct Glyph {
        Frame frame; ///< its quad is relative to the pen on the baseline
        double advance = 0;
    };

    explicit BitmapFont(std::shared_ptr<Texture> page);

    Texture& page() const { return *mPage; }
    int size() const { return mSize; }
    double lineHeight() const { return mLineHeight; }
    /// From the top of a line down to its baseline.
    double base() const { return mBase; }
    /// How far the styling reaches beyond a line's first and last advance.
    double padding() const { return mPadding; }

    const Glyph* findGlyph(char32_t codePoint) const;
    double kerning(char32_t left, char32_t right) const;
    /// The sum of the advances.
    double widthOf(std::u32string_view line) const;

    void addLigature(char32_t first, char32_t second, char32_t glyph);
    /// The glyph that stands for a pair of letters, or 0.
    char32_t ligature(char32_t first, char32_t second) const;

private:
    using Pair = std::pair<char32_t, char32_t>;

    std::shared_ptr<Texture> mPage;
    int mSize = 0;
    double mLineHeight = 0;
    double mBase = 0;
    double mPadding = 0;
    std::map<char32_t, Glyph> mGlyphs;
    std::map<Pair, double> mKerning;
    std::map<Pair, char32_t> mLigatures;
};

} // namespace plinkaroo
