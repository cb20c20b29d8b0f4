#pragma once

#include "engine/assets/ResourceId.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Ease.h"
#include "engine/entity/Entity.h"

#include <array>
#include <optional>

namespace plinkaroo {

class SoundSystem;

/// The handle of a piece of music. The music goes on when the handle is dropped.
class Track {
public:
    Track(SoundSystem& system, ResourceId id, bool loops, Callback onEnd);

    /// Starts it, or starts it again, so many seconds in.
    void play(double from = 0);
    /// Does not count as reaching the end. A fade under way still runs its course.
    void stop() { mVoice.reset(); }
    bool isPlaying() const { return mVoice != nullptr; }
    double position() const { return mVoice ? mVoice->position() : 0; }

    double volume() const { return mVolume; }
    void setVolume(double volume);
    /// Replaces a fade under way, whose action then never runs.
    void fadeTo(double volume, double seconds, Callback onFaded = {});
    bool isFadingOut() const { return mFade && mFade->to == 0; }

private:
    friend SoundSystem;

    struct Fade {
        double from;
        double to;
        Interval clock;
        Callback onFaded;
    };

    void update(double dt);
    void applyGain();

    SoundSystem& mSystem;
    ResourceId mId;
    bool mLoops;
    Callback mOnEnd;
    std::unique_ptr<Voice> mVoice;
    double mVolume = 1;
    std::optional<Fade> mFade;
};

/// Plays the sound assets. Actions at the end of a sound or a fade run in its tick.
class SoundSystem final : public Entity {
public:
    PLINKAROO_ENTITY(SoundSystem, 6);

    SoundSystem();
    ~SoundSystem() override;

    /// False on a device without sound, where nothing plays.
    bool isSupported() const { return mDevice != nullptr; }

    /// Decodes an effect now rather than when it is first played.
    void prepare(ResourceId id);
    void playEffect(ResourceId id, bool loops = false);
    /// Streams a piece of music at full volume. Null when it cannot be played.
    std::shared_ptr<Track> playMusic(ResourceId id, bool loops, double from = 0, Callback onEnd = {});

    /// Every instance of one asset.
    void stop(ResourceId id);
    void stopAll();

    /// Until this is called everything plays unheard.
    void activate();
    void setMasterVolume(double volume);
    void setMusicVolume(double volume);

    /// An effect that started less than this many seconds ago does not start again.
    double throttleThreshold = 0;

private:
    friend Track;

    struct Effect {
        ResourceId id;
        std::unique_ptr<Voice> voice;
    };

    void onTick(double dt) override;
    double effectGain() const { return mActive ? mMasterVolume : 0; }
    double musicGain() const { return effectGain() * mMusicVolume; }
    void applyGains();

    std::unique_ptr<AudioDevice> mDevice;
    std::vector<Effect> mEffects;
    std::vector<std::shared_ptr<Track>> mTracks;
    std::array<double, NUM_RESOURCE_IDS> mLastStart;
    double mMasterVolume = 1;
    double mMusicVolume = 1;
    bool mActive = false;
};

} // namespace plinkaroo
