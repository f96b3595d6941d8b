#include "tools/sound_maker/SoundRecipes.h"

#include <cmath>

#include "tools/sound_maker/Synth.h"

namespace SoundMaker {

namespace {

// Filtered noise shaped by an envelope.
Signal NoiseBurst(std::size_t length, Noise& noise, Biquad filter, const Signal& envelope) {
  Signal s(length);
  for (std::size_t i = 0; i < length; ++i) {
    s[i] = filter.Step(noise.White()) * envelope[i];
  }
  return s;
}

// Boot on ball: a short low thump that drops in pitch, with the leather's smack on top.
Engine::Audio::PcmSound Kick() {
  const std::size_t n = Samples(0.22f);
  Noise noise(1);
  Signal thump = SineGlide(n, 170.0f, 55.0f, 0.06f);
  Multiply(thump, Decay(n, 0.002f, 0.045f));
  Signal smack = NoiseBurst(n, noise, Biquad::BandPass(1800.0f, 1.2f), Decay(n, 0.001f, 0.012f));
  Signal s(n);
  Mix(s, thump, 1.0f);
  Mix(s, smack, 2.2f);
  FadeEnds(s, 0.001f, 0.03f);
  return Finish(s, 0.85f);
}

// The glove's padded slap: a dull, wide band of noise and a soft low thud.
Engine::Audio::PcmSound Save() {
  const std::size_t n = Samples(0.28f);
  Noise noise(2);
  Signal slap = NoiseBurst(n, noise, Biquad::BandPass(900.0f, 0.9f), Decay(n, 0.002f, 0.03f));
  Signal thud = SineGlide(n, 130.0f, 80.0f, 0.08f);
  Multiply(thud, Decay(n, 0.003f, 0.06f));
  Signal s(n);
  Mix(s, slap, 2.0f);
  Mix(s, thud, 0.7f);
  FadeEnds(s, 0.001f, 0.04f);
  return Finish(s, 0.8f);
}

// The ball in the net: a thud, then the mesh's swish falling from bright to dull.
Engine::Audio::PcmSound Goal() {
  const std::size_t n = Samples(0.9f);
  Noise noise(3);
  Signal swish(n);
  Biquad band = Biquad::BandPass(3200.0f, 1.5f);
  const Signal envelope = Decay(n, 0.03f, 0.22f);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / SampleRate;
    if (i % 64 == 0) {
      band.Retune(Biquad::BandPass(3200.0f * std::exp(-t * 2.2f) + 500.0f, 1.5f));
    }
    swish[i] = band.Step(noise.White()) * envelope[i];
  }
  Signal thud = SineGlide(n, 110.0f, 60.0f, 0.1f);
  Multiply(thud, Decay(n, 0.004f, 0.07f));
  Signal s(n);
  Mix(s, swish, 2.5f);
  Mix(s, thud, 0.6f);
  FadeEnds(s, 0.002f, 0.15f);
  return Finish(s, 0.8f);
}

// A struck aluminium post: a clank, then a few inharmonic partials ringing out at their own rates.
Engine::Audio::PcmSound Post() {
  const std::size_t n = Samples(1.3f);
  Noise noise(4);
  struct Partial {
    float Hz, Gain, Tau;
  };
  const Partial partials[] = {{523.0f, 1.0f, 0.45f}, {1412.0f, 0.6f, 0.3f}, {2690.0f, 0.35f, 0.18f},
                              {4120.0f, 0.2f, 0.1f}};
  Signal s(n);
  for (const Partial& p : partials) {
    Signal tone = SineGlide(n, p.Hz, p.Hz, 0.0f);
    Multiply(tone, Decay(n, 0.001f, p.Tau));
    Mix(s, tone, p.Gain);
  }
  Mix(s, NoiseBurst(n, noise, Biquad::BandPass(2500.0f, 0.8f), Decay(n, 0.0005f, 0.008f)), 1.5f);
  FadeEnds(s, 0.0005f, 0.2f);
  return Finish(s, 0.75f);
}

// The bomb: a low boom under a roar of dark noise that crackles as it dies away.
Engine::Audio::PcmSound Bomb() {
  const std::size_t n = Samples(1.8f);
  Noise noise(5);
  Signal roar(n);
  Biquad low = Biquad::LowPass(900.0f, 0.7f);
  const Signal envelope = Decay(n, 0.004f, 0.35f);
  float brown = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    brown = 0.98f * brown + 0.2f * noise.White();
    float x = low.Step(brown);
    // Sparse sharp grains: the crackle.
    if (noise.White() > 0.9985f) {
      x += 0.8f * noise.White();
    }
    roar[i] = x * envelope[i];
  }
  Signal boom = SineGlide(n, 65.0f, 32.0f, 0.5f);
  Multiply(boom, Decay(n, 0.003f, 0.4f));
  Signal s(n);
  Mix(s, roar, 1.0f);
  Mix(s, boom, 0.9f);
  FadeEnds(s, 0.001f, 0.3f);
  return Finish(s, 0.9f);
}

// A clean tone with its octave, shaped to start and stop softly.
Engine::Audio::PcmSound Tone(float hz, float seconds, float release, float peak) {
  const std::size_t n = Samples(seconds);
  Signal s = SineGlide(n, hz, hz, 0.0f);
  Mix(s, SineGlide(n, 2 * hz, 2 * hz, 0.0f), 0.18f);
  FadeEnds(s, 0.005f, release);
  return Finish(s, peak);
}

// The referee's pea whistle: a shrill tone trilled by the pea, with breath; three blasts, the last long.
Engine::Audio::PcmSound Whistle() {
  const float blasts[][2] = {{0.0f, 0.22f}, {0.32f, 0.22f}, {0.64f, 0.85f}};
  const std::size_t n = Samples(1.55f);
  Noise noise(6);
  Signal s(n);
  for (const auto& blast : blasts) {
    const std::size_t length = Samples(blast[1]);
    Signal tone(length);
    double phase = 0.0;
    Biquad breath = Biquad::BandPass(2900.0f, 3.0f);
    for (std::size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / SampleRate;
      const float hz = 2900.0f + 180.0f * std::sin(2 * Pi * 32.0f * t);
      tone[i] = static_cast<float>(std::sin(phase)) * (0.75f + 0.25f * std::sin(2 * Pi * 32.0f * t + 1.0f)) +
                0.6f * breath.Step(noise.White());
      phase += 2.0 * Pi * hz / SampleRate;
    }
    FadeEnds(tone, 0.012f, 0.04f);
    Mix(s, tone, 1.0f, Samples(blast[0]));
  }
  FadeEnds(s, 0.001f, 0.001f);
  return Finish(s, 0.6f);
}

// A UI tap: a tiny bright tick.
Engine::Audio::PcmSound Click() {
  const std::size_t n = Samples(0.05f);
  Noise noise(7);
  Signal s = SineGlide(n, 2200.0f, 1500.0f, 0.02f);
  Multiply(s, Decay(n, 0.0008f, 0.008f));
  Mix(s, NoiseBurst(n, noise, Biquad::HighPass(3000.0f, 0.7f), Decay(n, 0.0005f, 0.003f)), 0.5f);
  FadeEnds(s, 0.0005f, 0.01f);
  return Finish(s, 0.5f);
}

// The crowd: many voices as bands of noise, each swaying slowly at a rate that fits the loop a whole
// number of times; the tail is cross-faded into the head so that the loop has no seam.
Engine::Audio::PcmSound Crowd() {
  const float seconds = 4.0f;
  const float fade = 0.5f;
  const std::size_t n = Samples(seconds);
  const std::size_t f = Samples(fade);
  Noise noise(8);
  Signal raw(n + f);
  struct Layer {
    float Hz, Q, Gain;
    int Sways;
  };
  const Layer layers[] = {{350.0f, 0.7f, 1.0f, 3},  {650.0f, 0.9f, 0.9f, 5},  {1100.0f, 1.0f, 0.6f, 7},
                          {1700.0f, 1.2f, 0.35f, 9}, {2600.0f, 1.4f, 0.2f, 11}, {200.0f, 0.6f, 0.5f, 2}};
  for (const Layer& layer : layers) {
    Biquad band = Biquad::BandPass(layer.Hz, layer.Q);
    const float phase = noise.White() * Pi;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const float t = static_cast<float>(i) / SampleRate;
      const float sway = 0.7f + 0.3f * std::sin(2 * Pi * static_cast<float>(layer.Sways) * t / seconds + phase);
      raw[i] += layer.Gain * sway * band.Step(noise.White());
    }
  }
  // Equal-power cross-fade of the head with what followed the tail in the raw signal: the loop's last
  // sample runs on into its first as the raw signal ran on.
  Signal s(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < f; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(f);
    s[i] = raw[i + n] * std::cos(0.5f * Pi * k) + raw[i] * std::sin(0.5f * Pi * k);
  }
  return Finish(s, 0.5f);
}

}  // namespace

std::vector<MadeSound> MakeSounds() {
  return {
      {"kick", false, Kick()},
      {"save", false, Save()},
      {"goal", false, Goal()},
      {"post", false, Post()},
      {"bomb", false, Bomb()},
      {"beep", false, Tone(880.0f, 0.16f, 0.04f, 0.55f)},
      {"go", false, Tone(1320.0f, 0.5f, 0.2f, 0.6f)},
      {"whistle", false, Whistle()},
      {"click", false, Click()},
      {"crowd", true, Crowd()},
  };
}

}  // namespace SoundMaker
