// The run's sound: where the mix goes (nowhere, the speakers, or a WAV file rendered on the run's clock),
// the loaded sounds and a fixed set of voices that play them. The library loads and the device opens at the
// first Load, and only when the output is not Off, so a run without sound pays nothing for it. A machine without an output
// device plays silently after one warning line. Only core OpenAL 1.1 calls are used besides the checked
// loopback extension that renders into the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/run/RuntimeModule.h"

namespace Engine::Audio {

class AudioDevice;
class WavWriter;

enum class AudioOutput { Off, Speakers, WavFile };

struct AudioSettings {
  AudioOutput Output = AudioOutput::Off;
  // The file of AudioOutput::WavFile.
  std::filesystem::path WavPath;
  // Nothing is heard: with a WAV file the file holds silence as long as the run.
  bool Muted = false;
};

// A loaded sound; the empty handle plays nothing.
struct Sound {
  std::uint32_t Index = 0;
  explicit operator bool() const { return Index != 0; }
};

// One playing voice; a handle to a voice that has since been given to another sound does nothing.
struct Voice {
  std::uint32_t Source = 0;
  std::uint32_t Generation = 0;
  explicit operator bool() const { return Generation != 0; }
};

class AudioModule final : public RuntimeModule {
 public:
  // The mix written to a file runs at this rate, in stereo.
  static constexpr int WavSampleRate = 48000;
  // Voices playing at once; a new sound beyond them takes the voice that started longest ago.
  static constexpr std::size_t VoiceCount = 24;

  AudioModule();
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  // Before the first Load. A WAV file is created now (WavError naming it when it cannot be).
  void Configure(const AudioSettings& settings);
  const AudioSettings& Settings() const { return _settings; }
  // Whether sounds are loaded at all (the output is not Off).
  bool On() const { return _settings.Output != AudioOutput::Off; }
  // Whether a device is open and mixing.
  bool Open() const { return _device != nullptr; }

  // Loads a 16-bit PCM WAV file; the first call opens the device. Empty when sound is off, when no device
  // opened, or when the file is bad (a warning names it).
  Sound Load(const std::filesystem::path& path);
  Voice Play(Sound sound, float gain = 1.0f, float pitch = 1.0f, bool loop = false);
  void SetGain(Voice voice, float gain);
  void Stop(Voice voice);
  bool Playing(Voice voice) const;

  // Seconds of mix written to the file so far.
  double SecondsWritten() const;

  ModuleSlot Slot() const override { return ModuleSlot::Audio; }
  // Renders the file's mix up to the start of this frame on the run's clock.
  void OnInput() override;

 private:
  void OpenDevice();
  // The source of a live voice, or 0.
  unsigned Source(Voice voice) const;
  void RenderUntil(double seconds);

  AudioSettings _settings;
  std::unique_ptr<WavWriter> _wav;
  std::unique_ptr<AudioDevice> _device;
  bool _tried = false;
  std::vector<unsigned> _buffers;
  std::vector<unsigned> _sources;
  std::vector<std::uint32_t> _generations;
  // When each voice was last started, in Play calls, for taking the oldest.
  std::vector<std::uint64_t> _started;
  std::uint64_t _plays = 0;
  std::uint64_t _framesRendered = 0;
  std::vector<std::int16_t> _mix;
  bool _fileFull = false;
};

}  // namespace Engine::Audio
