/*
 * Decides which sounds may play and runs the map and game music as two separate tracks. Resources
 * are sorted into effects and music once, when the manager is added, and play() picks the matching
 * switch from that. A track handle exists from the first fade-in until a fade-out ends or
 * stopMusic() drops it. The map's position is remembered across that gap, while the game music
 * starts afresh.
 */
#include "app/SoundManager.h"

#include "engine/Runtime.h"
#include "generated/Resources.h"

namespace plinkaroo {
namespace {

constexpr double THROTTLE_SECONDS = 0.1;
constexpr double FADE_IN_SECONDS = 2;
constexpr double MAP_FADE_OUT_SECONDS = 1;
constexpr double GAME_FADE_OUT_SECONDS = 2;
/// Later than this there is too little of the map's music left to be worth resuming.
constexpr double LATEST_RESUME_POSITION = 85;

// Starts from silence whatever the volume was. A null track is passed over, so callers can hand on
// what playMusic() returned.
void fadeIn(const std::shared_ptr<Track>& track)
{
    if (!track)
        return;
    track->setVolume(0);
    track->fadeTo(1, FADE_IN_SECONDS);
}

void stopAndForget(std::shared_ptr<Track>& track)
{
    if (track)
        track->stop();
    track.reset();
}

} // namespace

const ResourceId SoundManager::MAP_MUSIC = res::MUSIC_LOOP1;
const ResourceId SoundManager::GAME_MUSIC = res::MUSIC_LOOP2;

SoundManager::SoundManager() : mSystem(add<SoundSystem>())
{
    becomeLive(ENTITY_TYPE);
    mSystem.throttleThreshold = THROTTLE_SECONDS;
}

void SoundManager::onAdd()
{
    mute = !mSystem.isSupported();
    if (mute)
        return;

    AssetRegistry& registry = assetRegistry();
    // A sound counts as music if its path contains "music". An id that is no sound has no flag
    // either, so play() would treat it like music.
    for (const ResourceId id : registry.ids())
        mSoundFlags[id] = registry.isSound(id) && registry.path(id).find("music") == std::string::npos;

    // Effects are prepared as soon as they arrive; music is not.
    mArrivals = registry.arrivals.connect([this](ResourceId id) {
        if (mSoundFlags[id])
            mSystem.prepare(id);
    });
}

void SoundManager::play(ResourceId id, bool loop)
{
    const bool isEffect = mSoundFlags.test(id);
    if (mute || !(isEffect ? effects : music) || !assetRegistry().isLoaded(id))
        return;

    if (isEffect)
        mSystem.playEffect(id, loop);
    else
        mSystem.playMusic(id, loop);
}

void SoundManager::stop(ResourceId id)
{
    mSystem.stop(id);
}

bool SoundManager::canPlayMusic(ResourceId id) const
{
    return music && !mute && assetRegistry().isLoaded(id);
}

void SoundManager::fadeInMapMusic()
{
    if (!canPlayMusic(MAP_MUSIC))
        return;

    // Without a track, the music starts where it was left: at 40 seconds it goes on from 40, at 90
    // it begins again. A track at full volume is left alone, and one in the middle of a fade is
    // faded in again.
    if (!mMapMusic) {
        if (mMusicPosition > LATEST_RESUME_POSITION)
            mMusicPosition = 0;
        // Not looped by the sound system; onMusicFinish() restarts it, which also resets the
        // remembered position.
        mMapMusic =
            mSystem.playMusic(MAP_MUSIC, /*loops=*/false, mMusicPosition, [this] { onMusicFinish(); });
    } else if (mMapMusic->volume() == 1) {
        return;
    }
    fadeIn(mMapMusic);
}

// On the same handle, so that a fade-out under way still ends the music.
void SoundManager::onMusicFinish()
{
    mMusicPosition = 0;
    mMapMusic->play();
}

void SoundManager::fadeOutMapMusic()
{
    if (!music || !mMapMusic)
        return;
    // Taken before the fade, because the handle is gone after it. Music left at 40 seconds is
    // heard until 41 and later resumes at 40.
    mMusicPosition = mMapMusic->position();
    fadeOut(mMapMusic, MAP_FADE_OUT_SECONDS, {});
}

void SoundManager::fadeInGameMusic()
{
    if (!canPlayMusic(GAME_MUSIC))
        return;

    // A new or stopped track rises from silence, one that is fading out rises from its present
    // volume, and one that plays normally is not touched.
    if (!mIngameMusic) {
        mIngameMusic = mSystem.playMusic(GAME_MUSIC, /*loops=*/true);
        fadeIn(mIngameMusic);
    } else if (!mIngameMusic->isPlaying()) {
        fadeIn(mIngameMusic);
        mIngameMusic->play();
    } else if (mIngameMusic->isFadingOut()) {
        // A player quick enough to be back in a level by now would otherwise play it in silence.
        mIngameMusic->fadeTo(1, FADE_IN_SECONDS);
    }
}

void SoundManager::fadeOutGameMusic(Callback onComplete)
{
    if (music && mIngameMusic)
        fadeOut(mIngameMusic, GAME_FADE_OUT_SECONDS, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// The callback holds a reference to the handle, so pass a member and not a local. The raw pointer
// is only compared: if the handle was dropped or replaced during the fade, the new track is left
// alone, but onComplete still runs.
void SoundManager::fadeOut(std::shared_ptr<Track>& track, double seconds, Callback onComplete)
{
    track->fadeTo(0, seconds, [&track, fading = track.get(), onComplete = std::move(onComplete)] {
        // The music may have been switched off meanwhile, and even on again.
        if (track.get() == fading)
            stopAndForget(track);
        if (onComplete)
            onComplete();
    });
}

// Cuts both tracks off without a fade and, unlike fadeOutMapMusic(), notes no position.
void SoundManager::stopMusic()
{
    stopAndForget(mIngameMusic);
    stopAndForget(mMapMusic);
}

void SoundManager::setMapMusicVolume(double volume)
{
    if (mMapMusic)
        mMapMusic->setVolume(volume);
}

void SoundManager::setInGameMusicVolume(double volume)
{
    if (mIngameMusic)
        mIngameMusic->setVolume(volume);
}

} // namespace plinkaroo
