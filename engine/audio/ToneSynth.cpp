#include "engine/audio/ToneSynth.h"

#include <cmath>
#include <functional>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
// Byte by byte: a range insert here draws a false overflow warning from GCC 12 at -O2.
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A pentatonic pitch, so stand-ins sound together without clashing.
double pitch(std::size_t h) {
    static const int steps[] = {0, 2, 4, 7, 9};
    const int octave = static_cast<int>(h / 5 % 3);
    return 261.63 * std::pow(2.0, (steps[h % 5] + 12 * octave) / 12.0);
}
}  // namespace

std::vector<uint8_t> ToneSynth::wav(const std::vector<int16_t>& samples) {
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + bytes);
    put_tag(out, "RIFF");
    put32(out, 36 + bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    put_tag(out, "data");
    put32(out, bytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> ToneSynth::effect(const std::string& name, double seconds) {
    const std::size_t h = std::hash<std::string>{}(name);
    const double f = pitch(h);
    const int n = static_cast<int>(seconds * kRate);
    std::vector<int16_t> samples(n);
    // The sine turns and the decay falls by one factor a sample: a level preloads a few dozen of
    // these, and a sine and an exponential a sample made that a visible part of its load.
    const double step = 2 * kPi * f / kRate, turn_sin = std::sin(step), turn_cos = std::cos(step);
    const double fall = std::exp(-18.0 / kRate);
    double sine = 0, cosine = 1, decay = 1;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        samples[i] = static_cast<int16_t>(9000 * std::min(1.0, t / 0.005) * decay * sine);
        const double next = sine * turn_cos + cosine * turn_sin;
        cosine = cosine * turn_cos - sine * turn_sin;
        sine = next;
        decay *= fall;
    }
    return wav(samples);
}

std::vector<uint8_t> ToneSynth::music(const std::string& name, double seconds) {
    const std::size_t h = std::hash<std::string>{}(name);
    const int n = static_cast<int>(seconds * kRate);
    const int note = n / 4;
    // Four notes: each pitch worked out once, not once a sample (a level's start waits for this).
    double pitches[4];
    for (int k = 0; k < 4; ++k) pitches[k] = pitch(h / (k + 1) + k) / 2;
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i) {
        const double f = pitches[std::min(3, i / note)];
        const double t = static_cast<double>(i % note) / kRate;
        const double envelope = std::min(1.0, t / 0.02) * std::exp(-t * 2.5);
        samples[i] = static_cast<int16_t>(3000 * envelope * std::sin(2 * kPi * f * (static_cast<double>(i) / kRate)));
    }
    return wav(samples);
}

}  // namespace engine
