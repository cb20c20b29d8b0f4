/*
 * Keeps one shared texture and one shared font per id, made on first request. Users who hold a
 * shared pointer keep their texture after release() drops the cache's entry. Ligatures are
 * recorded apart from the fonts and survive a release, so font() can give them to a font that is
 * made anew.
 */
#include "engine/graphics/TextureCache.h"

#include "engine/text/BitmapFont.h"

namespace plinkaroo {

const std::shared_ptr<Texture>& TextureCache::allocate(ResourceId id)
{
    auto found = mTextures.find(id);
    if (found == mTextures.end())
        found = mTextures.emplace(id, std::make_shared<Texture>(id)).first;
    return found->second;
}

void TextureCache::adopt(ResourceId id, Image image)
{
    mTextures[id] = std::make_shared<Texture>(id, std::move(image));
}

void TextureCache::release(ResourceId id)
{
    mTextures.erase(id);
    mFonts.erase(id);
}

const std::shared_ptr<BitmapFont>& TextureCache::font(ResourceId page)
{
    auto found = mFonts.find(page);
    if (found == mFonts.end()) {
        found = mFonts.emplace(page, std::make_shared<BitmapFont>(allocate(page))).first;
        // Only a new font gets the recorded ligatures here; an existing one got later additions
        // straight from addLigature().
        for (const auto& [first, second, glyph] : mLigatures[page])
            found->second->addLigature(first, second, glyph);
    }
    return found->second;
}

void TextureCache::addLigature(ResourceId page, char32_t first, char32_t second, char32_t glyph)
{
    // Reading a font's descriptor takes a while, so a font that is not made yet is not made for this.
    mLigatures[page].push_back({first, second, glyph});
    if (const auto found = mFonts.find(page); found != mFonts.end())
        found->second->addLigature(first, second, glyph);
}

} // namespace plinkaroo
