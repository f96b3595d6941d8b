/*
 * Plays loaded sounds on a fixed set of OpenAL sources and, in file mode, pulls the mix out of a
 * loopback device into a WAV file. Configure comes first; the first Load then opens the device and
 * creates the sources, and Play hands out handles to them. A handle pairs a source index with a
 * generation, which Source checks before SetGain, Stop or Playing touch the device. In file mode
 * OnInput renders as many frames as the run's clock has moved on, so the file keeps pace with the
 * run and not with real playback.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAl.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine::Audio {

namespace {

// A long gap between frames is rendered in pieces of this many stereo frames.
constexpr int RenderChunkFrames = 4096;

}  // namespace

AudioModule::AudioModule() = default;

AudioModule::~AudioModule() {
  if (_device != nullptr) {
    const OpenAl& al = _device->Al();
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Both go before the device, since they live in its context.
    if (!_sources.empty()) {
      al.alSourceStopv(static_cast<ALsizei>(_sources.size()), _sources.data());
      al.alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    }
    if (!_buffers.empty()) {
      al.alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    }
    _device.reset();
  }
  if (_wav != nullptr) {
    // Close throws when a write failed, and an exception must not leave a destructor.
    try {
      _wav->Close();
    } catch (const WavError& e) {
      Log::Error(e.what());
    }
  }
}

void AudioModule::Configure(const AudioSettings& settings) {
  _settings = settings;
  if (_settings.Output == AudioOutput::WavFile) {
    _wav = std::make_unique<WavWriter>(_settings.WavPath, WavSampleRate, 2);
  }
}

void AudioModule::OpenDevice() {
  // Set before the attempt, so that a failed opening is not repeated, with its warning, at each
  // later Load.
  _tried = true;
  std::string whyNot;
  if (_settings.Output == AudioOutput::WavFile) {
    _device = AudioDevice::OpenLoopback(WavSampleRate, whyNot);
    if (_device == nullptr) {
      Log::Warning("audio: " + whyNot + "; '" + _settings.WavPath.string() + "' stays silent");
    }
  } else {
    _device = AudioDevice::OpenSpeakers(whyNot);
    if (_device == nullptr) {
      Log::Warning("audio: " + whyNot + "; the run plays silently");
    }
  }
  if (_device == nullptr) {
    return;
  }
  const OpenAl& al = _device->Al();
  al.alListenerf(AL_GAIN, _settings.Muted ? 0.0f : 1.0f);
  _sources.resize(VoiceCount);
  // OpenAL holds an error until it is read; reading it here makes the check below speak for
  // alGenSources alone.
  al.alGetError();
  al.alGenSources(static_cast<ALsizei>(_sources.size()), _sources.data());
  if (al.alGetError() != AL_NO_ERROR) {
    Log::Warning("audio: the device gave no voices; the run plays silently");
    _sources.clear();
    _device.reset();
    return;
  }
  for (const ALuint source : _sources) {
    // Sounds play as they were made: not placed in the world.
    al.alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    al.alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  // Generation 0 matches no handle, so a source cannot be reached before its first Play.
  _generations.assign(_sources.size(), 0);
  _started.assign(_sources.size(), 0);
}

Sound AudioModule::Load(const std::filesystem::path& path) {
  if (!On()) {
    return {};
  }
  if (!_tried) {
    OpenDevice();
  }
  if (_device == nullptr) {
    return {};
  }
  PcmSound pcm;
  try {
    pcm = ReadWav(path);
  } catch (const WavError& e) {
    Log::Warning(std::string("audio: ") + e.what() + "; it plays as silence");
    return {};
  }
  const OpenAl& al = _device->Al();
  ALuint buffer = 0;
  // Clears an older error, so that the one check below covers both making the buffer and filling
  // it.
  al.alGetError();
  al.alGenBuffers(1, &buffer);
  al.alBufferData(buffer, pcm.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.Samples.data(),
               static_cast<ALsizei>(pcm.Samples.size() * sizeof(std::int16_t)), pcm.SampleRate);
  if (al.alGetError() != AL_NO_ERROR) {
    al.alDeleteBuffers(1, &buffer);
    Log::Warning("audio: '" + path.string() + "' could not be given to the device; it plays as silence");
    return {};
  }
  _buffers.push_back(buffer);
  // The handle is the buffer's position plus one: the first sound gets 1, which leaves 0 for the
  // empty handle. Play subtracts the one again.
  return Sound{static_cast<std::uint32_t>(_buffers.size())};
}

unsigned AudioModule::Source(Voice voice) const {
  // The generation test catches a voice whose source was reused: a handle {3, 1} is dead once
  // source 3 reaches generation 2. Without a device _sources is empty, so the range test stops the
  // lookup before _generations is indexed.
  if (!voice || voice.Source >= _sources.size() || _generations[voice.Source] != voice.Generation) {
    return 0;
  }
  return _sources[voice.Source];
}

Voice AudioModule::Play(Sound sound, float gain, float pitch, bool loop) {
  if (!sound || _device == nullptr || sound.Index > _buffers.size()) {
    return {};
  }
  const OpenAl& al = _device->Al();
  // A voice that has finished, else the one that started longest ago.
  std::size_t chosen = 0;
  bool free = false;
  for (std::size_t i = 0; i < _sources.size(); ++i) {
    ALint state = AL_STOPPED;
    al.alGetSourcei(_sources[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      chosen = i;
      free = true;
      break;
    }
  }
  if (!free) {
    // With start counts 7, 3 and 9 the smallest is 3, so the voice at index 1 is cut off.
    chosen = static_cast<std::size_t>(std::min_element(_started.begin(), _started.end()) - _started.begin());
  }
  const ALuint source = _sources[chosen];
  // OpenAL does not accept a new buffer on a source that is playing, so the stop has to come
  // first.
  al.alSourceStop(source);
  al.alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffers[sound.Index - 1]));
  // OpenAL rejects a negative gain, hence the floor at 0. A pitch of 8 is played as 4.
  al.alSourcef(source, AL_GAIN, std::max(0.0f, gain));
  al.alSourcef(source, AL_PITCH, std::clamp(pitch, 0.25f, 4.0f));
  al.alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  al.alSourcePlay(source);
  _started[chosen] = ++_plays;
  // Generations start at 1, so that the empty handle never names a voice.
  _generations[chosen] += 1;
  if (_generations[chosen] == 0) {
    _generations[chosen] = 1;
  }
  return Voice{static_cast<std::uint32_t>(chosen), _generations[chosen]};
}

void AudioModule::SetGain(Voice voice, float gain) {
  if (const unsigned source = Source(voice)) {
    _device->Al().alSourcef(source, AL_GAIN, std::max(0.0f, gain));
  }
}

void AudioModule::Stop(Voice voice) {
  if (const unsigned source = Source(voice)) {
    _device->Al().alSourceStop(source);
  }
}

bool AudioModule::Playing(Voice voice) const {
  const unsigned source = Source(voice);
  if (source == 0) {
    return false;
  }
  ALint state = AL_STOPPED;
  _device->Al().alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double AudioModule::SecondsWritten() const {
  return _wav != nullptr ? static_cast<double>(_wav->FramesWritten()) / WavSampleRate : 0.0;
}

void AudioModule::OnInput() {
  if (_wav != nullptr) {
    RenderUntil(Time::RealtimeAsDouble());
  }
}

void AudioModule::RenderUntil(double seconds) {
  // The target counts frames from the start of the run, not from the last call, so rounding errors
  // do not add up. From nothing rendered, 0.1 s gives 4800 frames, done as 4096 and then 704.
  const auto target = static_cast<std::uint64_t>(std::llround(std::max(0.0, seconds) * WavSampleRate));
  while (_framesRendered < target && !_fileFull) {
    const int frames = static_cast<int>(std::min<std::uint64_t>(target - _framesRendered, RenderChunkFrames));
    // Two samples per stereo frame, zeroed each time so that a skipped Render leaves silence and
    // not the previous piece.
    _mix.assign(static_cast<std::size_t>(frames) * 2, 0);
    // Muted, or without a device (the library could not render), the file still follows the run, silent.
    if (_device != nullptr && !_settings.Muted) {
      _device->Render(_mix.data(), frames);
    }
    const std::uint64_t taken = _wav->Append(_mix.data(), _mix.size());
    _framesRendered += static_cast<std::uint64_t>(frames);
    // A short append means the file has reached its size limit. The flag ends this loop and keeps
    // later calls from rendering or warning again.
    if (taken < _mix.size()) {
      _fileFull = true;
      Log::Warning("audio: '" + _settings.WavPath.string() + "' is full after " +
                   std::to_string(_wav->FramesWritten() / WavSampleRate) +
                   " s; the rest of the run is not written");
    }
  }
}

}  // namespace Engine::Audio
