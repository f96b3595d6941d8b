// Where HTTPS transfers find the certificates they verify servers with: a directory of certificates named
// by the hash of their subject (OpenSSL's CA path), so that a handshake reads only the few certificates
// its server's chain names, and nothing is read before the first transfer. The directory is curl's own
// (the system's, /etc/ssl/certs on Debian) when it holds hashed certificates; without one, transfers keep
// curl's defaults and curl reads its bundle when it connects.
#pragma once

#include <optional>
#include <string>

namespace Engine::Net {

class TrustStore {
 public:
  // The store of curl's directory, looked for at the first transfer.
  TrustStore() = default;
  // A store that trusts the hashed certificates in `directory` instead (used as given, even when empty).
  explicit TrustStore(std::string directory);

  // Points a transfer at the directory (looking for curl's on the first call).
  void Use(void* easy);
  // The directory transfers verify with; nullopt before the first transfer and when curl's defaults apply.
  const std::optional<std::string>& Directory() const { return _directory; }

 private:
  bool _found = false;
  std::optional<std::string> _directory;
};

}  // namespace Engine::Net
