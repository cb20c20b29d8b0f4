/*
 * Starts effects and music on one audio device and keeps their gains in step with the volume
 * settings. A volume change or activation goes through applyGains(), which sets the gain of every
 * playing voice anew. The tick drives the rest: it drops finished effects, advances fades and
 * voices, runs the end actions and only then forgets tracks that are no longer needed.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace plinkaroo {
namespace {

/// A further effect is skipped: nobody would hear it among so many.
constexpr size_t MAX_EFFECTS = 32;

} // namespace

Track::Track(SoundSystem& system, ResourceId id, bool loops, Callback onEnd)
    : mSystem(system), mId(id), mLoops(loops), mOnEnd(std::move(onEnd))
{}

void Track::play(double from)
{
    const AudioDevice::Playback playback{
        .streamed = true, .loops = mLoops, .from = from, .gain = mVolume * mSystem.musicGain()};
    mVoice = mSystem.mDevice->start(assetRegistry().data(mId), playback);
}

void Track::setVolume(double volume)
{
    mVolume = volume;
    applyGain();
}

void Track::applyGain()
{
    if (mVoice)
        mVoice->setGain(mVolume * mSystem.musicGain());
}

void Track::fadeTo(double volume, double seconds, Callback onFaded)
{
    // Starting from the present volume keeps a replaced fade from jumping. A volume set while the
    // fade runs lasts only until the next update, which interpolates between these two ends.
    mFade = {mVolume, volume, {seconds}, std::move(onFaded)};
}

void Track::update(double dt)
{
    if (mFade) {
        const double t = mFade->clock.advance(dt);
        setVolume(std::lerp(mFade->from, mFade->to, t));
        if (t == 1) {
            // Moved out before the reset, so that the action may start a new fade without
            // destroying itself as it runs.
            const Callback onFaded = std::move(mFade->onFaded);
            mFade.reset();
            if (onFaded)
                onFaded();
        }
    }
    if (mVoice && !mVoice->update(dt)) {
        // Stopped first, so that the end action finds the track idle and may play it again.
        stop();
        if (mOnEnd)
            mOnEnd();
    }
}

SoundSystem::SoundSystem() : mDevice(platform().openAudio())
{
    mEffects.reserve(MAX_EFFECTS);
    // Lets the first start of each sound pass any finite throttle threshold.
    mLastStart.fill(-INFINITE);
}

SoundSystem::~SoundSystem()
{
    // A handle may outlive the system, but its voice must not outlive the device.
    stopAll();
}

void SoundSystem::prepare(ResourceId id)
{
    if (mDevice)
        mDevice->prepare(assetRegistry().data(id));
}

void SoundSystem::playEffect(ResourceId id, bool loops)
{
    const double now = timeBase().elapsed();
    if (!mDevice || mEffects.size() == MAX_EFFECTS ||
        now - mLastStart.at(id) + Interval::SLACK < throttleThreshold)
        return;

    mLastStart.at(id) = now;
    if (auto voice = mDevice->start(assetRegistry().data(id),
                                    {.streamed = loops, .loops = loops, .gain = effectGain()}))
        mEffects.push_back({id, std::move(voice)});
}

std::shared_ptr<Track> SoundSystem::playMusic(ResourceId id, bool loops, double from, Callback onEnd)
{
    if (!mDevice)
        return nullptr;
    auto track = std::make_shared<Track>(*this, id, loops, std::move(onEnd));
    track->play(from);
    return track->isPlaying() ? mTracks.emplace_back(std::move(track)) : nullptr;
}

void SoundSystem::stop(ResourceId id)
{
    std::erase_if(mEffects, [id](const Effect& effect) { return effect.id == id; });
    // Tracks stay in the list, since an end action may call this while onTick() walks it by index.
    for (const auto& track : mTracks) {
        if (track->mId == id)
            track->stop();
    }
}

void SoundSystem::stopAll()
{
    mEffects.clear();
    for (const auto& track : mTracks)
        track->stop();
}

void SoundSystem::activate()
{
    mActive = true;
    applyGains();
}

void SoundSystem::setMasterVolume(double volume)
{
    mMasterVolume = volume;
    applyGains();
}

void SoundSystem::setMusicVolume(double volume)
{
    mMusicVolume = volume;
    applyGains();
}

void SoundSystem::applyGains()
{
    for (const Effect& effect : mEffects)
        effect.voice->setGain(effectGain());
    for (const auto& track : mTracks)
        track->applyGain();
}

void SoundSystem::onTick(double dt)
{
    std::erase_if(mEffects, [dt](const Effect& effect) { return !effect.voice->update(dt); });

    // By index: the action at a track's end may start another.
    for (size_t i = 0, count = mTracks.size(); i < count; ++i)
        mTracks[i]->update(dt);
    // A track with a handle elsewhere may be played again, and one still fading may have an action
    // to run, so both stay.
    std::erase_if(mTracks, [](const auto& track) {
        return track.use_count() == 1 && !track->isPlaying() && !track->mFade;
    });
}

} // namespace plinkaroo
