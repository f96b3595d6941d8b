#include "engine/audio/AudioDevice.h"

#include <AL/alext.h>

#include <cstdlib>

#include "engine/audio/OpenAl.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define TH_AUDIO_QUIET_ALSA 1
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
// the device is being opened they go nowhere. Where ALSA is missing there is nothing to quieten.
class QuietAlsa {
 public:
#if defined(TH_AUDIO_QUIET_ALSA)
  QuietAlsa() : _library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (_library != nullptr) {
      _setHandler = reinterpret_cast<SetHandler>(dlsym(_library, "snd_lib_error_set_handler"));
    }
    if (_setHandler != nullptr) {
      _setHandler(&Silent);
    }
  }
  ~QuietAlsa() {
    if (_setHandler != nullptr) {
      _setHandler(nullptr);
    }
    if (_library != nullptr) {
      dlclose(_library);
    }
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static void Silent(const char*, int, const char*, int, const char*, ...) {}

  void* _library;
  SetHandler _setHandler = nullptr;
#endif
};

std::string AlcErrorText(const OpenAl& al, ALCdevice* device) {
  const ALCenum error = al.alcGetError(device);
  const ALCchar* text = al.alcGetString(device, error);
  return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}

// A context made current on `device`, or null with `whyNot` filled and the device closed.
ALCcontext* CurrentContext(const OpenAl& al, ALCdevice* device, const ALCint* attributes, const char* what,
                           std::string& whyNot) {
  ALCcontext* context = al.alcCreateContext(device, attributes);
  if (context == nullptr || al.alcMakeContextCurrent(context) != ALC_TRUE) {
    whyNot = std::string(what) + " gave no context (" + AlcErrorText(al, device) + ")";
    if (context != nullptr) {
      al.alcDestroyContext(context);
    }
    al.alcCloseDevice(device);
    return nullptr;
  }
  return context;
}

}  // namespace

AudioDevice::AudioDevice(std::shared_ptr<const OpenAl> al, void* device, void* context, RenderFunction render,
                         int sampleRate)
    : _al(std::move(al)), _device(device), _context(context), _render(render), _sampleRate(sampleRate) {}

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers(std::string& whyNot) {
  QuietLibrary();
  std::shared_ptr<const OpenAl> al = OpenAl::Load(whyNot);
  if (al == nullptr) {
    return nullptr;
  }
  [[maybe_unused]] const QuietAlsa quiet;
  ALCdevice* device = al->alcOpenDevice(nullptr);
  if (device == nullptr) {
    whyNot = "no output device opened";
    return nullptr;
  }
  ALCcontext* context = CurrentContext(*al, device, nullptr, "the output device", whyNot);
  if (context == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(al), device, context, nullptr, 0));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& whyNot) {
  QuietLibrary();
  std::shared_ptr<const OpenAl> al = OpenAl::Load(whyNot);
  if (al == nullptr) {
    return nullptr;
  }
  if (al->alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    whyNot = "this OpenAL cannot render a mix to memory (no ALC_SOFT_loopback)";
    return nullptr;
  }
  const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      al->alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(al->alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open == nullptr || render == nullptr) {
    whyNot = "this OpenAL names ALC_SOFT_loopback but lacks its functions";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (device == nullptr) {
    whyNot = "the loopback device did not open (" + AlcErrorText(*al, nullptr) + ")";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  ALCcontext* context = CurrentContext(*al, device, attributes, "the loopback device", whyNot);
  if (context == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<AudioDevice>(
      new AudioDevice(std::move(al), device, context, reinterpret_cast<RenderFunction>(render), sampleRate));
}

AudioDevice::~AudioDevice() {
  _al->alcMakeContextCurrent(nullptr);
  _al->alcDestroyContext(static_cast<ALCcontext*>(_context));
  _al->alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void AudioDevice::Render(std::int16_t* out, int frames) {
  if (_render != nullptr && frames > 0) {
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(static_cast<ALCdevice*>(_device), out, frames);
  }
}

}  // namespace Engine::Audio
