#pragma once
// A decoded sound: interleaved signed 16-bit frames. Clips are immutable once made and shared
// between sources, so a scene change never copies sample data.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hs {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved, samples.size() == frames * channels

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  // Seconds of sound; zero for a malformed clip rather than a division by zero.
  float length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(frames()) / sampleRate);
  }
};

// An empty ClipRef plays nothing.
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace hs
