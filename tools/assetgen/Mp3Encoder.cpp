/*
 * Turns float samples into a mono MP3 held in memory, then writes it to disk in one go. The
 * settings go in before lame_init_params, which checks them and readies the encoder; encoding and
 * flushing then fill one shared buffer. The file is opened only once both have succeeded, so an
 * encoder failure leaves whatever stood at the path untouched.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace vorlane::assetgen {

std::string writeMp3(const std::string& path, const std::vector<float>& samples)
{
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame)
        return "cannot start the MP3 encoder";
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 128);
    lame_set_quality(lame.get(), 2);
    // No ID3 tag: the effect files carry nothing but audio.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        return "the MP3 encoder refused its settings";

    std::vector<short> pcm(samples.size());
    // Clamping keeps loud samples from overflowing the cast to short. Full scale is 32000, a
    // little under the 32767 limit: 1.5 and 1.0 both give 32000, and -0.5 gives -16000.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
    });
    // The buffer size lame asks for: 1.25 times the samples plus 7200 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    const int encoded = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(),
                                           static_cast<int>(pcm.size()), mp3.data(),
                                           static_cast<int>(mp3.size()));
    if (encoded < 0)
        return "MP3 encoding failed";
    // The encoder holds back samples until a frame is full, so the tail comes out only here. It
    // goes straight after the encoded bytes, with just the remaining space offered.
    const int flushed = lame_encode_flush(lame.get(), mp3.data() + encoded,
                                          static_cast<int>(mp3.size()) - encoded);
    if (flushed < 0)
        return "MP3 encoding failed at the end";

    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return "cannot write " + path;
    const size_t total = static_cast<size_t>(encoded + flushed);
    if (std::fwrite(mp3.data(), 1, total, file.get()) != total)
        return "cannot write " + path;
    return {};
}

}  // namespace vorlane::assetgen
