// The certificates HTTPS transfers verify servers with: curl's own CA bundle and directory, read into one
// OpenSSL store when the network starts, so that the first TLS connection does not read and parse the
// bundle in the frame that makes it. Every connection then shares that store.
#pragma once

#include <cstddef>

namespace Engine::Net {

class TrustStore {
 public:
  // Reads the store unless it is read already (once per process, like curl's own global start-up; it is
  // never changed afterwards). Nothing happens when curl's TLS is not OpenSSL: transfers then read the
  // certificates as curl does.
  static void Preload();
  // Certificates in the store; 0 before Preload or without OpenSSL.
  static std::size_t Certificates();
  // Points a transfer at the store instead of curl's files (nothing when there is no store).
  static void Use(void* easy);
};

}  // namespace Engine::Net
