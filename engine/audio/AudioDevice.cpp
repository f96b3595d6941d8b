#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>

#if defined(__linux__)
#include <alsa/asoundlib.h>
#endif

namespace Engine::Audio {

namespace {

// OpenAL Soft logs its own errors to standard error when it starts: a machine without a sound card gets
// our one warning instead. Set before the library's first call, and only when the user has not chosen a
// level of their own.
void QuietLibrary() {
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
}

// ALSA prints lines of its own while OpenAL Soft probes a machine without a sound card; for as long as
// the device is being opened they go nowhere.
class QuietAlsa {
 public:
#if defined(__linux__)
  QuietAlsa() { snd_lib_error_set_handler(&Silent); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }

 private:
  static void Silent(const char*, int, const char*, int, const char*, ...) {}
#endif
};

std::string AlcErrorText(ALCdevice* device) {
  const ALCenum error = alcGetError(device);
  const ALCchar* text = alcGetString(device, error);
  return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

// A context made current on `device`, or null with `whyNot` filled and the device closed.
ALCcontext* CurrentContext(ALCdevice* device, const ALCint* attributes, const char* what, std::string& whyNot) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    whyNot = std::string(what) + " gave no context (" + AlcErrorText(device) + ")";
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
  }
  return context;
}

}  // namespace

AudioDevice::AudioDevice(void* device, void* context, RenderFunction render, int sampleRate)
    : _device(device), _context(context), _render(render), _sampleRate(sampleRate) {}

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers(std::string& whyNot) {
  QuietLibrary();
  const QuietAlsa quiet;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    whyNot = "no output device opened";
    return nullptr;
  }
  ALCcontext* context = CurrentContext(device, nullptr, "the output device", whyNot);
  if (context == nullptr) {
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, nullptr, rate));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& whyNot) {
  QuietLibrary();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    whyNot = "this OpenAL cannot render a mix to memory (no ALC_SOFT_loopback)";
    return nullptr;
  }
  const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || render == nullptr) {
    whyNot = "this OpenAL names ALC_SOFT_loopback but lacks its functions";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (device == nullptr) {
    whyNot = "the loopback device did not open (" + AlcErrorText(nullptr) + ")";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,           ALC_FREQUENCY,   sampleRate,
                               0};
  ALCcontext* context = CurrentContext(device, attributes, "the loopback device", whyNot);
  if (context == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(
      new AudioDevice(device, context, reinterpret_cast<RenderFunction>(render), sampleRate));
}

AudioDevice::~AudioDevice() {
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(_context));
  alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void AudioDevice::Render(std::int16_t* out, int frames) {
  if (_render != nullptr && frames > 0) {
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(static_cast<ALCdevice*>(_device), out, frames);
  }
}

}  // namespace Engine::Audio
