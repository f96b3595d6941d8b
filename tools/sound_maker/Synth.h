// Building blocks of the synthesised sounds: a seeded noise source, filters, oscillators and envelopes,
// all in floats at one sample rate, and the step that turns a signal into 16-bit samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/WavFile.h"

namespace SoundMaker {

using Signal = std::vector<float>;

inline constexpr int SampleRate = 32000;
inline constexpr float Pi = 3.14159265358979f;

// Samples in `seconds`.
std::size_t Samples(float seconds);

// A small seeded generator (xorshift64*), so every build makes the same noise on every machine.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Uniform in -1..1.
  float White();

 private:
  std::uint64_t _state;
};

// A second-order section (the audio cookbook's band pass with 0 dB peak, low pass and high pass).
class Biquad {
 public:
  static Biquad BandPass(float hz, float q);
  static Biquad LowPass(float hz, float q);
  static Biquad HighPass(float hz, float q);
  float Step(float x);
  // Keeps the filter's state and moves its centre (for sweeps).
  void Retune(const Biquad& other);

 private:
  float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// A sine whose frequency glides exponentially from `fromHz` to `toHz` over `glide` seconds.
Signal SineGlide(std::size_t length, float fromHz, float toHz, float glide);
// Exponential decay with time constant `tau` seconds after a raised-cosine attack of `attack` seconds.
Signal Decay(std::size_t length, float attack, float tau);
// Raised-cosine fades over `seconds` at both ends, so a sound starts and ends at rest (no click).
void FadeEnds(Signal& s, float inSeconds, float outSeconds);

void Mix(Signal& into, const Signal& add, float gain = 1.0f, std::size_t at = 0);
void Multiply(Signal& s, const Signal& by);
// Scales to `peak` (0..1 of full scale) and rounds to 16 bits.
Engine::Audio::PcmSound Finish(const Signal& s, float peak);

}  // namespace SoundMaker
