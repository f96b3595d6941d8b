// One OpenAL device with its context, current while it lives: the speakers (the system's default output)
// or a loopback device whose mix the caller renders on demand (ALC_SOFT_loopback, checked before use).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Audio {

class OpenAl;

class AudioDevice {
 public:
  // Null, with `whyNot` filled, when no output device opens.
  static std::unique_ptr<AudioDevice> OpenSpeakers(std::string& whyNot);
  // Stereo 16-bit at `sampleRate`; null, with `whyNot` filled, when the library cannot render to memory.
  static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& whyNot);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The library's calls, for the sources and buffers on this device.
  const OpenAl& Al() const { return *_al; }
  bool Loopback() const { return _render != nullptr; }
  int SampleRate() const { return _sampleRate; }
  // Loopback only: mixes the next `frames` stereo frames into `out` (2 × frames samples).
  void Render(std::int16_t* out, int frames);

 private:
  // alcRenderSamplesSOFT, kept untyped so that the OpenAL headers stay out of this one.
  using RenderFunction = void (*)();
  AudioDevice(std::shared_ptr<const OpenAl> al, void* device, void* context, RenderFunction render,
              int sampleRate);

  std::shared_ptr<const OpenAl> _al;
  void* _device;
  void* _context;
  RenderFunction _render;
  int _sampleRate;
};

}  // namespace Engine::Audio
