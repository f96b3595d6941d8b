/*
 * Opens libcurl at run time and hands out its functions as a table of pointers. The first Load
 * runs LoadOnce, which resolves every symbol, starts curl and only then publishes the table; other
 * callers wait in call_once and share the one result, success or failure. Loaded never loads
 * anything: it reads an atomic pointer that stays null until that work has succeeded.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace Engine::Net {

namespace {

constexpr const char* LibraryFile = "libcurl.so.4";

// Once guards the writes to Api and Failure. Ready points into Api, so the object must never move.
struct Library {
  std::once_flag Once;
  std::optional<CurlApi> Api;
  std::string Failure;
  std::atomic<const CurlApi*> Ready{nullptr};
};

Library& TheLibrary() {
  static Library library;
  return library;
}

// Function is deduced from the field passed in, so the pointer gets its type from curl's header.
// Only the first missing name is kept in failure.
template <typename Function>
void Resolve(void* handle, const char* name, Function& function, std::string& failure) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && failure.empty()) {
    failure = std::string(LibraryFile) + " has no " + name;
  }
}

void LoadOnce(Library& library) {
  // Kept for the rest of the process: curl's and OpenSSL's start-up cannot be undone safely. Lazy binding:
  // curl's own calls are bound when first made, not all of them now.
  void* handle = dlopen(LibraryFile, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    library.Failure = std::string("libcurl could not be loaded: ") + dlerror();
    return;
  }
  CurlApi api{};
  std::string failure;
  Resolve(handle, "curl_easy_init", api.EasyInit, failure);
  Resolve(handle, "curl_easy_cleanup", api.EasyCleanup, failure);
  Resolve(handle, "curl_easy_setopt", api.EasySetopt, failure);
  Resolve(handle, "curl_easy_getinfo", api.EasyGetinfo, failure);
  Resolve(handle, "curl_easy_strerror", api.EasyStrerror, failure);
  Resolve(handle, "curl_multi_init", api.MultiInit, failure);
  Resolve(handle, "curl_multi_cleanup", api.MultiCleanup, failure);
  Resolve(handle, "curl_multi_add_handle", api.MultiAddHandle, failure);
  Resolve(handle, "curl_multi_remove_handle", api.MultiRemoveHandle, failure);
  Resolve(handle, "curl_multi_perform", api.MultiPerform, failure);
  Resolve(handle, "curl_multi_info_read", api.MultiInfoRead, failure);
  Resolve(handle, "curl_multi_poll", api.MultiPoll, failure);
  Resolve(handle, "curl_multi_strerror", api.MultiStrerror, failure);
  Resolve(handle, "curl_slist_append", api.SlistAppend, failure);
  Resolve(handle, "curl_slist_free_all", api.SlistFreeAll, failure);
  decltype(&curl_global_init) globalInit = nullptr;
  Resolve(handle, "curl_global_init", globalInit, failure);
  // No curl function is called until every symbol has been found.
  if (!failure.empty()) {
    library.Failure = "libcurl could not be loaded: " + failure;
    return;
  }
  if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    library.Failure = std::string("libcurl could not start: ") + api.EasyStrerror(code);
    return;
  }
  library.Api = api;
  // Stored last, with release, so that a thread seeing the pointer also sees the filled table.
  library.Ready.store(&*library.Api, std::memory_order_release);
}

}  // namespace

const CurlApi& CurlLibrary::Load() {
  Library& library = TheLibrary();
  // LoadOnce records a failure instead of throwing: an exception would leave the flag open, and
  // the next call would load again.
  std::call_once(library.Once, [&library] { LoadOnce(library); });
  if (!library.Api) {
    throw std::runtime_error(library.Failure);
  }
  return *library.Api;
}

const CurlApi* CurlLibrary::Loaded() {
  return TheLibrary().Ready.load(std::memory_order_acquire);
}

}  // namespace Engine::Net
