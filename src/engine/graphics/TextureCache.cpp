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
    if (found == mFonts.end())
        found = mFonts.emplace(page, std::make_shared<BitmapFont>(allocate(page))).first;
    return found->second;
}

} // namespace plinkaroo
