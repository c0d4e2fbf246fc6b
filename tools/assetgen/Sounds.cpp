// The seven sound effects, synthesised: short and soft, each with its own character, so
// the player tells a move from a refusal without looking.

#include "Mp3Encoder.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorlane::assetgen {
namespace {

using Buffer = std::vector<float>;

Buffer silence(double seconds)
{
    return Buffer(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

// A struck tone: partials given as (ratio, weight, decay seconds).
struct Partial {
    double ratio, weight, decay;
};

void addTone(Buffer& out, double at, double freq, double gain, double attack,
             const std::vector<Partial>& partials, double length)
{
    const size_t start = static_cast<size_t>(at * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double v = 0;
        for (const Partial& p : partials)
            v += p.weight * std::exp(-t / p.decay) * std::sin(2 * M_PI * freq * p.ratio * t);
        out[start + i] += static_cast<float>(gain * rise * v);
    }
}

const std::vector<Partial> kBell = {{1, 1.0, 0.35}, {2.0, 0.35, 0.18}, {3.01, 0.18, 0.1},
                                    {4.2, 0.08, 0.06}};
const std::vector<Partial> kShortBell = {{1, 1.0, 0.13}, {2.0, 0.35, 0.08}, {3.01, 0.18, 0.05},
                                         {4.2, 0.08, 0.03}};
const std::vector<Partial> kPluck = {{1, 1.0, 0.12}, {2, 0.45, 0.07}, {3, 0.2, 0.04}};
const std::vector<Partial> kSoftSquare = {{1, 1.0, 0.07}, {3, 0.3, 0.05}, {5, 0.14, 0.04}};

// Noise through a one-pole band: `low` and `high` cut-offs in Hz sweep linearly over the
// burst, shaped by an attack and an exponential decay.
void addNoise(Buffer& out, double at, double length, double gain, double attack, double decay,
              double lowStart, double lowEnd, double highStart, double highEnd, unsigned seed)
{
    unsigned state = seed * 747796405u + 2891336453u;
    double lowState = 0, highState = 0;
    const size_t start = static_cast<size_t>(at * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / length;
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = (state & 0xFFFF) / 32768.0 - 1.0;
        const double highCut = highStart + (highEnd - highStart) * progress;
        const double lowCut = lowStart + (lowEnd - lowStart) * progress;
        const double aHigh = 1 - std::exp(-2 * M_PI * highCut / kSampleRate);
        const double aLow = 1 - std::exp(-2 * M_PI * lowCut / kSampleRate);
        highState += aHigh * (white - highState);  // low-pass at highCut
        lowState += aLow * (highState - lowState);  // what lies below lowCut
        const double band = highState - lowState;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        out[start + i] += static_cast<float>(gain * env * band);
    }
}

// Peak-normalise and fade out the end, so no effect stops abruptly or ends in a click.
Buffer finish(Buffer b, double peak, double fadeSeconds = 0.04)
{
    float highest = 0;
    for (float s : b)
        highest = std::max(highest, std::fabs(s));
    if (highest > 0) {
        const float scale = static_cast<float>(peak / highest);
        for (float& s : b)
            s *= scale;
    }
    const size_t fade = std::min(b.size(), static_cast<size_t>(fadeSeconds * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        const double t = static_cast<double>(i) / fade;  // 0 at the very end
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * t));
    }
    return b;
}

Buffer buttonSound()
{
    Buffer b = silence(0.09);
    addTone(b, 0, 1320, 0.6, 0.001, {{1, 1.0, 0.018}, {2.3, 0.3, 0.01}}, 0.09);
    addTone(b, 0, 660, 0.35, 0.001, {{1, 1.0, 0.03}}, 0.09);
    return finish(b, 0.55);
}

Buffer moveSound()
{
    Buffer b = silence(0.16);
    // The slide of card on felt, then the snap as it lands.
    addNoise(b, 0, 0.09, 0.9, 0.012, 0.03, 400, 900, 3500, 2200, 11);
    addNoise(b, 0.07, 0.06, 1.0, 0.001, 0.012, 1200, 1200, 7000, 7000, 12);
    addTone(b, 0.07, 190, 0.5, 0.001, {{1, 1.0, 0.025}}, 0.08);
    return finish(b, 0.6);
}

Buffer eraseSound()
{
    Buffer b = silence(0.28);
    addNoise(b, 0, 0.28, 1.0, 0.05, 0.09, 300, 150, 6000, 900, 21);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 620 - 900 * t;
        b[i] += static_cast<float>(0.08 * std::exp(-t / 0.1) * std::sin(2 * M_PI * f * t));
    }
    return finish(b, 0.5);
}

Buffer hintSound()
{
    Buffer b = silence(0.4);
    addTone(b, 0, 1318.5, 0.5, 0.003, kShortBell, 0.4);
    addTone(b, 0.1, 1975.5, 0.42, 0.003, kShortBell, 0.3);
    return finish(b, 0.55, 0.08);
}

Buffer invalidSound()
{
    Buffer b = silence(0.3);
    addTone(b, 0, 233, 0.7, 0.004, kSoftSquare, 0.14);
    addTone(b, 0.13, 185, 0.7, 0.004, kSoftSquare, 0.17);
    return finish(b, 0.6);
}

Buffer startSound()
{
    // Effects stay under 0.4 s of sound so that, with the encoder's padding, each file plays
    // for less than half a second.
    Buffer b = silence(0.4);
    // A quick riffle of the deck, then a rising three-note pluck.
    for (int i = 0; i < 5; ++i)
        addNoise(b, i * 0.016, 0.03, 0.6, 0.002, 0.008, 1500, 1500, 8000, 8000, 30 + i);
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
        addTone(b, 0.07 + i * 0.06, notes[i], 0.5, 0.002, kPluck, 0.4 - 0.07 - i * 0.06);
    return finish(b, 0.6);
}

Buffer winSound()
{
    Buffer b = silence(1.7);
    const double arpeggio[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        addTone(b, i * 0.11, arpeggio[i], 0.5, 0.003, kPluck, 0.5);
    const std::vector<Partial> ring = {{1, 1.0, 0.7}, {2, 0.3, 0.35}, {3.01, 0.12, 0.2}};
    for (double f : {523.25, 659.25, 783.99, 1046.5})
        addTone(b, 0.46, f, 0.32, 0.01, ring, 1.24);
    // A sparkle of high bells over the chord.
    const double sparkle[] = {2093.0, 2637.0, 3136.0, 2637.0, 3520.0};
    for (int i = 0; i < 5; ++i)
        addTone(b, 0.5 + i * 0.09, sparkle[i], 0.12, 0.002, kBell, 0.6);
    return finish(b, 0.75, 0.3);
}

}  // namespace

void addSounds(AssetList& list)
{
    list.addSound("sound/btn.mp3", buttonSound);
    list.addSound("sound/erase.mp3", eraseSound);
    list.addSound("sound/hint.mp3", hintSound);
    list.addSound("sound/invalid.mp3", invalidSound);
    list.addSound("sound/move.mp3", moveSound);
    list.addSound("sound/start.mp3", startSound);
    list.addSound("sound/win.mp3", winSound);
}

}  // namespace vorlane::assetgen
