// libcurl, loaded with dlopen when the first transfer needs it instead of with the program: curl and the
// TLS, LDAP, SSH and Kerberos libraries it brings are about thirty libraries whose loading every start
// paid, whether or not the run ever made a transfer. Loaded once per process, like curl's global start-up,
// and never unloaded; the functions it provides never change afterwards.
#pragma once

#include <curl/curl.h>

namespace Engine::Net {

// The curl functions the engine calls.
struct CurlApi {
  decltype(&curl_easy_init) EasyInit;
  decltype(&curl_easy_cleanup) EasyCleanup;
  decltype(&curl_easy_setopt) EasySetopt;
  decltype(&curl_easy_getinfo) EasyGetinfo;
  decltype(&curl_easy_strerror) EasyStrerror;
  decltype(&curl_multi_init) MultiInit;
  decltype(&curl_multi_cleanup) MultiCleanup;
  decltype(&curl_multi_add_handle) MultiAddHandle;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle;
  decltype(&curl_multi_perform) MultiPerform;
  decltype(&curl_multi_info_read) MultiInfoRead;
  decltype(&curl_multi_poll) MultiPoll;
  decltype(&curl_multi_strerror) MultiStrerror;
  decltype(&curl_slist_append) SlistAppend;
  decltype(&curl_slist_free_all) SlistFreeAll;
};

class CurlLibrary {
 public:
  // Loads libcurl and runs its global start-up unless that is done already; safe from any thread. Throws
  // std::runtime_error saying why when the library cannot be loaded (later calls throw the same).
  static const CurlApi& Load();
  // The functions once Load has returned; nullptr before.
  static const CurlApi* Loaded();
};

}  // namespace Engine::Net
