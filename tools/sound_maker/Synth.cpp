/*
 * Makes mono signals in floats, shapes them and turns the result into 16-bit samples. SineGlide
 * and Noise supply raw sound, Biquad filters it one value at a time, and Decay gives an envelope
 * for Multiply to lay over it. Mix adds layers in place; Finish comes last and sets the level, so
 * earlier gains count only relative to each other.
 */
#include "tools/sound_maker/Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundMaker {

std::size_t Samples(float seconds) {
  return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

// The shift keeps 24 bits, which a float holds exactly; dividing by 2^23 gives 0 to just under 2,
// hence -1 to just under 1.
float Noise::White() {
  _state ^= _state >> 12;
  _state ^= _state << 25;
  _state ^= _state >> 27;
  const std::uint64_t value = _state * 0x2545F4914F6CDD1Dull;
  return static_cast<float>(value >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

// Dividing by a0 here spares Step from doing it. `hz` must lie between 0 and half the sample rate
// and `q` above 0, so that alpha is positive and the feedback dies away.
Biquad Biquad::BandPass(float hz, float q) {
  const float w = 2 * Pi * hz / SampleRate;
  const float alpha = std::sin(w) / (2 * q);
  Biquad f;
  const float a0 = 1 + alpha;
  f._b0 = alpha / a0;
  f._b1 = 0;
  f._b2 = -alpha / a0;
  f._a1 = -2 * std::cos(w) / a0;
  f._a2 = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::LowPass(float hz, float q) {
  const float w = 2 * Pi * hz / SampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  Biquad f;
  const float a0 = 1 + alpha;
  f._b0 = (1 - c) / 2 / a0;
  f._b1 = (1 - c) / a0;
  f._b2 = (1 - c) / 2 / a0;
  f._a1 = -2 * c / a0;
  f._a2 = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  const float w = 2 * Pi * hz / SampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  Biquad f;
  const float a0 = 1 + alpha;
  f._b0 = (1 + c) / 2 / a0;
  f._b1 = -(1 + c) / a0;
  f._b2 = (1 + c) / 2 / a0;
  f._a1 = -2 * c / a0;
  f._a2 = (1 - alpha) / a0;
  return f;
}

float Biquad::Step(float x) {
  const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  _x2 = _x1;
  _x1 = x;
  _y2 = _y1;
  _y1 = y;
  return y;
}

// Leaves the past inputs and outputs alone, since clearing them in mid-sweep would click.
void Biquad::Retune(const Biquad& other) {
  _b0 = other._b0;
  _b1 = other._b1;
  _b2 = other._b2;
  _a1 = other._a1;
  _a2 = other._a2;
}

Signal SineGlide(std::size_t length, float fromHz, float toHz, float glide) {
  Signal s(length);
  double phase = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    const float k = glide > 0 ? std::min(1.0f, t / glide) : 1.0f;
    // Equal times give equal ratios: halfway from 400 to 100 Hz, k is 0.5 and hz is 200.
    const float hz = fromHz * std::pow(toHz / fromHz, k);
    s[i] = static_cast<float>(std::sin(phase));
    // Summing the phase keeps the wave unbroken while hz changes.
    phase += 2.0 * Pi * hz / SampleRate;
  }
  return s;
}

Signal Decay(std::size_t length, float attack, float tau) {
  Signal s(length);
  const std::size_t rise = Samples(attack);
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    const float up = i < rise ? 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(rise)) : 1.0f;
    const float down = t > attack ? std::exp(-(t - attack) / tau) : 1.0f;
    s[i] = up * down;
  }
  return s;
}

void FadeEnds(Signal& s, float inSeconds, float outSeconds) {
  const std::size_t in = std::min(s.size(), Samples(inSeconds));
  const std::size_t out = std::min(s.size(), Samples(outSeconds));
  for (std::size_t i = 0; i < in; ++i) {
    s[i] *= 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(in));
  }
  for (std::size_t i = 0; i < out; ++i) {
    s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(Pi * static_cast<float>(i) / static_cast<float>(out));
  }
}

// `into` never grows: whatever of `add` runs past its end is dropped.
void Mix(Signal& into, const Signal& add, float gain, std::size_t at) {
  for (std::size_t i = 0; i < add.size() && at + i < into.size(); ++i) {
    into[at + i] += gain * add[i];
  }
}

void Multiply(Signal& s, const Signal& by) {
  for (std::size_t i = 0; i < s.size() && i < by.size(); ++i) {
    s[i] *= by[i];
  }
}

Engine::Audio::PcmSound Finish(const Signal& s, float peak) {
  float largest = 0.0f;
  for (const float x : s) {
    largest = std::max(largest, std::abs(x));
  }
  // A silent signal gets scale 0 instead of a division by zero. With peak 0.5 and largest 2, scale
  // is 8191.75.
  const float scale = largest > 0 ? peak * 32767.0f / largest : 0.0f;
  Engine::Audio::PcmSound pcm;
  pcm.SampleRate = SampleRate;
  pcm.Channels = 1;
  pcm.Samples.reserve(s.size());
  for (const float x : s) {
    pcm.Samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(x * scale, -32767.0f, 32767.0f))));
  }
  return pcm;
}

}  // namespace SoundMaker
