#pragma once

#include "engine/audio/SoundSystem.h"

#include <bitset>

namespace plinkaroo {

/// Every sound of the game goes through here: it applies the player's two switches and runs the two
/// pieces of music. A sound that has not been loaded yet is skipped.
class SoundManager final : public Entity {
public:
    PLINKAROO_ENTITY(SoundManager, 28);

    static const ResourceId MAP_MUSIC;
    static const ResourceId GAME_MUSIC;

    SoundManager();

    bool music = true;
    bool effects = true;
    /// Set on a device without sound.
    bool mute = false;

    void play(ResourceId id, bool loop = false);
    /// Every playing instance of one sound.
    void stop(ResourceId id);

    /// The map's music goes on from where it was last faded out.
    void fadeInMapMusic();
    void fadeOutMapMusic();
    void fadeInGameMusic();
    /// Calls back when the music has stopped, at once when there is none.
    void fadeOutGameMusic(Callback onComplete = {});
    void stopMusic();

    void setMapMusicVolume(double volume);
    void setInGameMusicVolume(double volume);

    /// For the master volume and the music volume.
    SoundSystem& system() { return mSystem; }

private:
    void onAdd() override;
    bool canPlayMusic(ResourceId id) const;
    void onMusicFinish();
    static void fadeOut(std::shared_ptr<Track>& track, double seconds, Callback onComplete);

    SoundSystem& mSystem;
    std::bitset<NUM_RESOURCE_IDS> mSoundFlags; ///< set for the effects
    std::shared_ptr<Track> mMapMusic;
    std::shared_ptr<Track> mIngameMusic;
    double mMusicPosition = 0;
    Connection mArrivals;
};

} // namespace plinkaroo
