// The OpenAL calls the audio module makes, looked up when sound is first turned on: a run without sound
// never loads the library (loading it costs every start a third of a millisecond). A web build links
// OpenAL instead. Only core OpenAL 1.1 and ALC calls are listed; extensions go through GetProcAddress.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

namespace Engine::Audio {

#define TH_OPENAL_CALLS(X) \
  X(alcOpenDevice)         \
  X(alcCloseDevice)        \
  X(alcCreateContext)      \
  X(alcDestroyContext)     \
  X(alcMakeContextCurrent) \
  X(alcGetError)           \
  X(alcGetString)          \
  X(alcIsExtensionPresent) \
  X(alcGetProcAddress)     \
  X(alGetError)            \
  X(alListenerf)           \
  X(alGenSources)          \
  X(alDeleteSources)       \
  X(alSourcei)             \
  X(alSourcef)             \
  X(alSource3f)            \
  X(alGetSourcei)          \
  X(alSourcePlay)          \
  X(alSourceStop)          \
  X(alSourceStopv)         \
  X(alGenBuffers)          \
  X(alDeleteBuffers)       \
  X(alBufferData)

class OpenAl {
 public:
  // The library's calls, or null with `whyNot` filled when it is not installed or lacks one of them.
  static std::shared_ptr<const OpenAl> Load(std::string& whyNot);
  ~OpenAl();
  OpenAl(const OpenAl&) = delete;
  OpenAl& operator=(const OpenAl&) = delete;

#define TH_OPENAL_MEMBER(name) decltype(&::name) name = nullptr;
  TH_OPENAL_CALLS(TH_OPENAL_MEMBER)
#undef TH_OPENAL_MEMBER

 private:
  OpenAl() = default;
  void* _library = nullptr;
};

}  // namespace Engine::Audio
