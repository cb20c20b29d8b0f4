/*
 * Turns a stereo waveform into an Ogg Vorbis file in memory. Chunks of frames go into the
 * analysis, which yields blocks once it has gathered enough; blocks become packets, packets become
 * pages, and pages are appended to the output. Construction already writes the headers, and
 * finish() must come last because it ends the stream.
 */
#include "bake/sound/VorbisEncoder.h"

#include "engine/core/Error.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace plinkaroo {

namespace {

constexpr int CHANNELS = 2;
constexpr int STREAM_SERIAL = 1;
/// The library takes stack in proportion to what it is given at once.
constexpr size_t CHUNK_FRAMES = 4096;

class VorbisStream {
public:
    explicit VorbisStream(float quality)
    {
        vorbis_info_init(&mInfo);
        if (vorbis_encode_init_vbr(&mInfo, CHANNELS, BAKED_SAMPLE_RATE, quality) != 0)
            throw Error("The Vorbis encoder refuses its settings");
        vorbis_analysis_init(&mState, &mInfo);
        vorbis_block_init(&mState, &mBlock);
        ogg_stream_init(&mStream, STREAM_SERIAL);
        writeHeaders();
    }

    // The library's structs own memory through raw pointers, and mBlock refers to mState, so a
    // copy would free the same memory twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    ~VorbisStream()
    {
        // Set-up in reverse: the block refers to the state, and the state to mInfo.
        ogg_stream_clear(&mStream);
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mState);
        vorbis_info_clear(&mInfo);
    }

    // Needs at least one frame, since a count of 0 tells the library that the input has ended.
    void write(std::span<const glm::vec2> frames)
    {
        float** channels = vorbis_analysis_buffer(&mState, int(frames.size()));
        for (size_t i = 0; i < frames.size(); ++i)
            for (int channel = 0; channel < CHANNELS; ++channel)
                channels[channel][i] = frames[i][channel];
        encode(int(frames.size()));
    }

    Bytes finish()
    {
        encode(0);
        // Pageout holds back a page that is not yet full; flushing takes what remains.
        writePages(ogg_stream_flush);
        return mFile.written();
    }

private:
    void writeHeaders()
    {
        vorbis_comment noComments{};
        ogg_packet headers[3];
        vorbis_analysis_headerout(&mState, &noComments, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
            ogg_stream_packetin(&mStream, &header);
        // The audio has to begin on a fresh page, so the headers are flushed out even though they
        // do not fill theirs.
        writePages(ogg_stream_flush);
    }

    void encode(int frames)
    {
        vorbis_analysis_wrote(&mState, frames);
        while (vorbis_analysis_blockout(&mState, &mBlock) == 1) {
            ogg_packet packet;
            vorbis_analysis(&mBlock, &packet);
            ogg_stream_packetin(&mStream, &packet);
            writePages(ogg_stream_pageout);
        }
    }

    void writePages(int (*nextPage)(ogg_stream_state*, ogg_page*))
    {
        for (ogg_page page; nextPage(&mStream, &page) != 0;) {
            mFile.bytes({page.header, size_t(page.header_len)});
            mFile.bytes({page.body, size_t(page.body_len)});
        }
    }

    vorbis_info mInfo{};
    vorbis_dsp_state mState{};
    vorbis_block mBlock{};
    ogg_stream_state mStream{};
    ByteWriter mFile;
};

} // namespace

Bytes encodeVorbis(const Waveform& sound, float quality)
{
    VorbisStream stream(quality);
    // 10,000 frames go in as 4096, 4096 and 1808. An empty sound skips the loop, so write() gets
    // no empty chunk.
    for (size_t start = 0; start < sound.size(); start += CHUNK_FRAMES)
        stream.write(std::span(sound).subspan(start, std::min(CHUNK_FRAMES, sound.size() - start)));
    return stream.finish();
}

} // namespace plinkaroo
