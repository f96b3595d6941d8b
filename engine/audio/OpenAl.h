// The OpenAL calls the audio module makes, looked up when sound is first turned on: a run without sound
// never loads the library (loading it costs every start a third of a millisecond). A web build links
// OpenAL instead. Only core OpenAL 1.1 and ALC calls are listed; extensions go through GetProcAddress.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

namespace Engine::Audio {

#define TH_OPENAL_CALLS(X)                                                                               \
  X(alcOpenDevice, LPALCOPENDEVICE)                                                                      \
  X(alcCloseDevice, LPALCCLOSEDEVICE)                                                                    \
  X(alcCreateContext, LPALCCREATECONTEXT)                                                                \
  X(alcDestroyContext, LPALCDESTROYCONTEXT)                                                              \
  X(alcMakeContextCurrent, LPALCMAKECONTEXTCURRENT)                                                      \
  X(alcGetError, LPALCGETERROR)                                                                          \
  X(alcGetString, LPALCGETSTRING)                                                                        \
  X(alcIsExtensionPresent, LPALCISEXTENSIONPRESENT)                                                      \
  X(alcGetProcAddress, LPALCGETPROCADDRESS)                                                              \
  X(alGetError, LPALGETERROR)                                                                            \
  X(alListenerf, LPALLISTENERF)                                                                          \
  X(alGenSources, LPALGENSOURCES)                                                                        \
  X(alDeleteSources, LPALDELETESOURCES)                                                                  \
  X(alSourcei, LPALSOURCEI)                                                                              \
  X(alSourcef, LPALSOURCEF)                                                                              \
  X(alSource3f, LPALSOURCE3F)                                                                            \
  X(alGetSourcei, LPALGETSOURCEI)                                                                        \
  X(alSourcePlay, LPALSOURCEPLAY)                                                                        \
  X(alSourceStop, LPALSOURCESTOP)                                                                        \
  X(alSourceStopv, LPALSOURCESTOPV)                                                                      \
  X(alGenBuffers, LPALGENBUFFERS)                                                                        \
  X(alDeleteBuffers, LPALDELETEBUFFERS)                                                                  \
  X(alBufferData, LPALBUFFERDATA)

class OpenAl {
 public:
  // The library's calls, or null with `whyNot` filled when it is not installed or lacks one of them.
  static std::shared_ptr<const OpenAl> Load(std::string& whyNot);
  ~OpenAl();
  OpenAl(const OpenAl&) = delete;
  OpenAl& operator=(const OpenAl&) = delete;

#define TH_OPENAL_MEMBER(name, type) type name = nullptr;
  TH_OPENAL_CALLS(TH_OPENAL_MEMBER)
#undef TH_OPENAL_MEMBER

 private:
  OpenAl() = default;
  void* _library = nullptr;
};

}  // namespace Engine::Audio
