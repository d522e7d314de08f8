#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 44100;

// Mono or interleaved stereo samples in -1..1.
struct Sound {
    int channels = 1;
    std::vector<float> samples;
};

// Renders one sound effect from its recipe: a list of layers (oscillators or
// noise with a pitch sweep, envelope and filters) and note sequences played
// by one voice. See assets-src/common/audio/*.sounds.json for the vocabulary.
Sound renderEffect(const nlohmann::json& recipe);

// Composes and renders a loopable music track from its recipe (tempo, key,
// chord progression, seed). The end wraps onto the start, so the loop has no
// seam.
Sound renderMusic(const nlohmann::json& recipe);

// Frequency of a note name such as "C4", "F#5" or "Bb3".
double noteFrequency(const std::string& name);

bool writeWav(const Sound& sound, const std::string& path);
bool writeOgg(const Sound& sound, const std::string& path, float quality);

}  // namespace assetgen
