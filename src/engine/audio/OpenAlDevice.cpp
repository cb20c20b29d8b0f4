/*
 * Plays Ogg Vorbis sounds through OpenAL, on the default output or into a loopback device whose
 * mix is fetched by hand. A short sound is decoded whole into a buffer that the device keeps and
 * its voices share. A streamed one owns a ring of small buffers, which its update() refills each
 * tick, so it falls silent if the updates stop. Voices and buffers belong to the context made
 * current in activate(), and so have to go before the device.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/VorbisReader.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace plinkaroo {
namespace {

void fillBuffer(ALuint buffer, const VorbisReader& format, std::span<const std::int16_t> samples)
{
    alBufferData(buffer, format.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), format.rate());
}

class SourceVoice : public Voice {
public:
    SourceVoice() { alGenSources(1, &mSource); }
    SourceVoice(const SourceVoice&) = delete;
    SourceVoice& operator=(const SourceVoice&) = delete;
    ~SourceVoice() override { deleteSource(); }

    // The name stays 0 when OpenAL has no source left to give.
    bool isUsable() const { return mSource != 0; }
    void setGain(double gain) final { alSourcef(mSource, AL_GAIN, static_cast<float>(gain)); }

protected:
    int get(ALenum property) const
    {
        ALint value = 0;
        alGetSourcei(mSource, property, &value);
        return value;
    }

    bool isSounding() const { return get(AL_SOURCE_STATE) == AL_PLAYING; }

    // Runs twice for a streamed voice, once from each destructor. The zero makes the second call
    // do nothing.
    void deleteSource()
    {
        if (mSource != 0)
            alDeleteSources(1, &mSource);
        mSource = 0;
    }

    ALuint mSource = 0;
};

class BufferedVoice final : public SourceVoice {
public:
    BufferedVoice(ALuint buffer, double gain)
    {
        // Set before playing, so that the sound does not begin at full volume.
        setGain(gain);
        alSourcei(mSource, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(mSource);
    }

    bool update(double /*dt*/) override { return isSounding(); }

    double position() const override
    {
        float seconds = 0;
        alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
};

/// Starts to sound in its first update, so that its owner can still set the gain to fade in from.
class StreamedVoice final : public SourceVoice {
public:
    StreamedVoice(ByteView file, const AudioDevice::Playback& playback)
        : mReader(file),
          mLoops(playback.loops),
          mFramesPlayed(
              std::min<std::int64_t>(std::llround(playback.from * mReader.rate()), mReader.numFrames()))
    {
        setGain(playback.gain);
        mReader.seek(mFramesPlayed);
        alGenBuffers(NUM_BUFFERS, mBuffers.data());
        mSpare.assign(mBuffers.begin(), mBuffers.end());
    }

    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;

    ~StreamedVoice() override
    {
        deleteSource(); // which holds on to the buffers
        alDeleteBuffers(NUM_BUFFERS, mBuffers.data());
    }

    bool update(double /*dt*/) override
    {
        // Asked first: a source that runs dry after this must not replay what is still queued.
        const bool wasSounding = isSounding();
        // A source that has stopped reports all its buffers as processed. They are taken off here,
        // so playing it again begins with the fresh ones queued below.
        takePlayedBuffers();
        for (int i = 0; i < BUFFERS_PER_TICK; ++i)
            queueBuffer();

        // With no buffer left in the queue, even after the attempt to refill it, the file has been
        // read and played to its end.
        if (mSpare.size() == NUM_BUFFERS)
            return false;
        // Also after a pause or a stall has let it run dry.
        if (!wasSounding)
            alSourcePlay(mSource);
        return true;
    }

    double position() const override
    {
        // OpenAL counts the offset from the first buffer still in the queue, and mFramesPlayed
        // covers those already taken off. The sum keeps growing over the loops: frame 250,000 of a
        // file with 100,000 is frame 50,000 of its third round.
        const std::int64_t frame = mFramesPlayed + get(AL_SAMPLE_OFFSET);
        return static_cast<double>(mLoops ? frame % mReader.numFrames() : frame) / mReader.rate();
    }

private:
    // About 0.7 s in all, in pieces small enough to decode within a tick's budget.
    static constexpr int NUM_BUFFERS = 16;
    static constexpr int BUFFERS_PER_TICK = 2;
    // Counts both channels: in stereo this is 2048 frames, or about 46 ms at 44,100 Hz, and 16
    // such buffers make up the time above.
    static constexpr size_t SAMPLES_PER_BUFFER = 4096;

    void takePlayedBuffers()
    {
        for (int numPlayed = get(AL_BUFFERS_PROCESSED); numPlayed > 0; --numPlayed) {
            ALuint buffer = 0;
            ALint numBytes = 0;
            alSourceUnqueueBuffers(mSource, 1, &buffer);
            alGetBufferi(buffer, AL_SIZE, &numBytes);
            // A full stereo buffer has 8192 bytes, which at 4 bytes a frame are 2048 frames. The
            // size is asked for because the last buffer of a file may be shorter.
            mFramesPlayed += numBytes / (mReader.channels() * static_cast<int>(sizeof(std::int16_t)));
            mSpare.push_back(buffer);
        }
    }

    void queueBuffer()
    {
        if (mSpare.empty())
            return;

        std::array<std::int16_t, SAMPLES_PER_BUFFER> samples{};
        size_t count = mReader.read(samples);
        // Fills the rest of the buffer from the top of the file, so that the loop has no gap. It
        // goes back to the very beginning, wherever playback started.
        if (count < samples.size() && mLoops) {
            mReader.seek(0);
            count += mReader.read(std::span(samples).subspan(count));
        }
        // The buffer stays spare, which is how update() comes to notice the end.
        if (count == 0)
            return;
        fillBuffer(mSpare.back(), mReader, std::span(samples).first(count));
        alSourceQueueBuffers(mSource, 1, &mSpare.back());
        mSpare.pop_back();
    }

    VorbisReader mReader;
    bool mLoops;
    // Frames up to the start of the queue, counted from the beginning of the file and never
    // wrapped when it loops.
    std::int64_t mFramesPlayed;
    std::array<ALuint, NUM_BUFFERS> mBuffers{};
    // Buffers that are not in the source's queue.
    std::vector<ALuint> mSpare;
};

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open()
{
    // The sounds are mixed for two speakers already; placing them round the head would only colour them.
    constexpr std::array ATTRIBUTES{ALC_HRTF_SOFT, ALC_FALSE, 0};
    return activate(alcOpenDevice(nullptr), ATTRIBUTES.data());
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback()
{
    constexpr std::array ATTRIBUTES{ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    LOOPBACK_RATE,
                                    0};
    return activate(alcLoopbackOpenDeviceSOFT(nullptr), ATTRIBUTES.data());
}

// Takes over the device. The result holds it before anything can fail, so that its destructor
// closes the device when there is no context or it cannot be made current.
std::unique_ptr<OpenAlDevice> OpenAlDevice::activate(void* device, const int* attributes)
{
    if (!device)
        return nullptr;
    auto result = std::make_unique<OpenAlDevice>();
    ALCcontext* context = alcCreateContext(static_cast<ALCdevice*>(device), attributes);
    result->mDevice = device;
    result->mContext = context;
    return context && alcMakeContextCurrent(context) ? std::move(result) : nullptr;
}

OpenAlDevice::~OpenAlDevice()
{
    // Deleting buffers needs the context to be current still. After that, the context has to be
    // released before it is destroyed, and destroyed before its device is closed.
    for (const auto& [file, buffer] : mBuffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (mContext)
        alcDestroyContext(static_cast<ALCcontext*>(mContext));
    alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

void OpenAlDevice::prepare(ByteView file)
{
    // Files are told apart by address alone, so the same bytes at another place would be decoded
    // again.
    if (mBuffers.contains(file.data()))
        return;

    VorbisReader reader(file);
    std::vector<std::int16_t> samples(reader.numFrames() * reader.channels());
    reader.read(samples);

    // The entry is made only after decoding, so an exception from the reader leaves none behind
    // that would pass for a prepared sound.
    ALuint& buffer = mBuffers[file.data()];
    alGenBuffers(1, &buffer);
    fillBuffer(buffer, reader, samples);
}

std::unique_ptr<Voice> OpenAlDevice::start(ByteView file, const Playback& playback)
{
    std::unique_ptr<SourceVoice> voice;
    if (playback.streamed) {
        voice = std::make_unique<StreamedVoice>(file, playback);
    } else {
        // Decodes on the spot if nobody has done so ahead of time.
        prepare(file);
        voice = std::make_unique<BufferedVoice>(mBuffers.at(file.data()), playback.gain);
    }
    return voice->isUsable() ? std::move(voice) : nullptr;
}

std::vector<float> OpenAlDevice::mix(int numFrames)
{
    // Two floats a frame, to match the stereo float format that openLoopback() asks for. Time on a
    // loopback device passes only through this call, by `numFrames` each time.
    std::vector<float> samples(2 * static_cast<size_t>(numFrames));
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(mDevice), samples.data(), numFrames);
    return samples;
}

} // namespace plinkaroo
