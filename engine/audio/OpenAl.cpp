/*
 * Fills a table of OpenAL function pointers, one for each name in TH_OPENAL_CALLS, so a name added
 * to that list is declared and resolved together. The web build takes the addresses from the
 * linker, other builds from the shared library at run time.
 */
#include "engine/audio/OpenAl.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace Engine::Audio {

std::shared_ptr<const OpenAl> OpenAl::Load(std::string& whyNot) {
  std::shared_ptr<OpenAl> calls(new OpenAl());
#if defined(__EMSCRIPTEN__)
  (void)whyNot;
#define TH_OPENAL_LINK(name) calls->name = &::name;
  TH_OPENAL_CALLS(TH_OPENAL_LINK)
#undef TH_OPENAL_LINK
#else
  // Kept loaded once loaded: the library's threads and state do not take well to being unloaded.
  calls->_library = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (calls->_library == nullptr) {
    const char* error = dlerror();
    whyNot = "OpenAL is not installed (" + std::string(error != nullptr ? error : "libopenal.so.1") + ")";
    return nullptr;
  }
// The header's declaration supplies the pointer type and the name itself the symbol to find. An
// early return drops `calls`, whose destructor then closes the library handle.
#define TH_OPENAL_LOOK_UP(name)                                                     \
  calls->name = reinterpret_cast<decltype(&::name)>(dlsym(calls->_library, #name)); \
  if (calls->name == nullptr) {                                                     \
    whyNot = "the installed OpenAL has no " #name;                                  \
    return nullptr;                                                                 \
  }
  TH_OPENAL_CALLS(TH_OPENAL_LOOK_UP)
#undef TH_OPENAL_LOOK_UP
#endif
  return calls;
}

OpenAl::~OpenAl() {
#if !defined(__EMSCRIPTEN__)
  // Null when dlopen failed. Closing gives up the handle, while RTLD_NODELETE keeps the code
  // mapped.
  if (_library != nullptr) {
    dlclose(_library);
  }
#endif
}

}  // namespace Engine::Audio
