#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Stand-ins for sound files that do not exist: a WAV image (16-bit mono) made from a name, so
// each name has its own sound and the same name always the same.
class ToneSynth {
public:
    static constexpr int kRate = 22050;
    // A short blip: one pitch drawn from the name, a quick attack and decay.
    static std::vector<uint8_t> effect(const std::string& name, double seconds);
    // A quiet loopable phrase of four notes drawn from the name.
    static std::vector<uint8_t> music(const std::string& name, double seconds);

private:
    static std::vector<uint8_t> wav(const std::vector<int16_t>& samples);
};

}  // namespace engine
