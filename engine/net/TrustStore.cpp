#include "engine/net/TrustStore.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/net/CurlLibrary.h"

namespace Engine::Net {

namespace {

constexpr std::string_view SystemDirectory = "/etc/ssl/certs";

// OpenSSL looks certificates up as "<8 hex digits>.<n>", the hash of the subject name.
bool IsHashName(std::string_view name) {
  if (name.size() < 10 || name[8] != '.') {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool ok =
        i < 8 ? (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') : i == 8 || (c >= '0' && c <= '9');
    if (!ok) {
      return false;
    }
  }
  return true;
}

bool HoldsHashedCertificates(const std::string& directory) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    if (IsHashName(it->path().filename().native())) {
      return true;
    }
  }
  return false;
}

// curl's own directory (a new handle still has curl's defaults), else the system's, when it is hashed.
std::optional<std::string> FindDirectory(const CurlApi& curl, CURL* easy) {
  std::array<std::string, 2> candidates;
  char* directory = nullptr;
  if (curl.EasyGetinfo(easy, CURLINFO_CAPATH, &directory) == CURLE_OK && directory != nullptr) {
    candidates[0] = directory;
  }
  candidates[1] = SystemDirectory;
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && HoldsHashedCertificates(candidate)) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

TrustStore::TrustStore(std::string directory) : _found(true), _directory(std::move(directory)) {}

void TrustStore::Use(void* easy) {
  const CurlApi& curl = *CurlLibrary::Loaded();
  if (!_found) {
    _directory = FindDirectory(curl, static_cast<CURL*>(easy));
    _found = true;
  }
  if (!_directory) {
    return;
  }
  // No bundle: OpenSSL reads from the directory only the certificates a handshake asks for.
  curl.EasySetopt(easy, CURLOPT_CAINFO, nullptr);
  curl.EasySetopt(easy, CURLOPT_CAPATH, _directory->c_str());
}

}  // namespace Engine::Net
