#pragma once

#include "engine/graphics/Texture.h"

#include <map>
#include <memory>
#include <vector>

namespace plinkaroo {

class BitmapFont;

/// The allocated pictures, atlases and fonts, each under the id of its page; a page knows its
/// descriptor. Sprites share them, so a release never pulls a texture from under one.
class TextureCache {
public:
    /// Makes the texture unless it exists.
    const std::shared_ptr<Texture>& allocate(ResourceId id);
    /// Allocates, and puts it on the GPU now rather than when it is first drawn.
    void upload(ResourceId id) { allocate(id)->upload(); }
    /// Makes a composed picture the texture `id`.
    void adopt(ResourceId id, Image image);
    /// Does nothing for an id that is not allocated.
    void release(ResourceId id);
    bool isAllocated(ResourceId id) const { return mTextures.contains(id); }

    const std::shared_ptr<BitmapFont>& font(ResourceId page);
    /// Has the font of that page draw a pair of letters as one glyph, from now on or from when it is made,
    /// and again whenever it is made anew.
    void addLigature(ResourceId page, char32_t first, char32_t second, char32_t glyph);

private:
    struct Ligature {
        char32_t first;
        char32_t second;
        char32_t glyph;
    };

    std::map<ResourceId, std::shared_ptr<Texture>> mTextures;
    std::map<ResourceId, std::shared_ptr<BitmapFont>> mFonts;
    std::map<ResourceId, std::vector<Ligature>> mLigatures;
};

} // namespace plinkaroo
