/*
 * Turns a request into encoded bytes: a source with the extension .score is rendered as looping
 * music, and one with any other is read as recipes.
 */
#include "bake/sound/SoundBaker.h"

#include "bake/sound/Recipe.h"
#include "bake/sound/Score.h"
#include "bake/sound/VorbisEncoder.h"

namespace plinkaroo {

namespace {

constexpr float MUSIC_QUALITY = 0.4f;
constexpr float EFFECT_QUALITY = 0.5f;

} // namespace

Bytes bakeSound(const SoundRequest& request)
{
    if (request.source.extension() == ".score")
        return encodeVorbis(renderScore(readScore(request.source)), MUSIC_QUALITY);
    return encodeVorbis(renderRecipe(request), EFFECT_QUALITY);
}

} // namespace plinkaroo
