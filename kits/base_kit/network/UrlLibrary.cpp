/*
 * Picks one address out of a key's four by two flags fixed at construction: first production or
 * development, then world-wide or China. With prod true and wwConfig false, GetUrl returns
 * CnProdUrl.
 */
#include "kits/base_kit/network/UrlLibrary.h"

#include <stdexcept>

namespace ZNV::Kit::BaseKit::Network {

// An absent table starts the library empty, to be filled through AddManagedUrl.
UrlLibrary::UrlLibrary(std::optional<std::map<std::string, UrlPack>> managedUrls, bool prod, bool wwConfig)
    : _managedUrls(managedUrls ? std::move(*managedUrls) : std::map<std::string, UrlPack>{}),
      _prod(prod),
      _wwConfig(wwConfig) {}

void UrlLibrary::AddManagedUrl(const std::string& urlKey, const UrlPack& urls) {
  _managedUrls.emplace(urlKey, urls);
}

std::string UrlLibrary::GetUrl(const std::string& urlKey) const {
  const auto it = _managedUrls.find(urlKey);
  if (it == _managedUrls.end()) {
    throw std::out_of_range("Unknown ManagedUrl key - " + urlKey);
  }
  const UrlPack& pack = it->second;
  if (_prod) {
    return _wwConfig ? pack.WwProdUrl : pack.CnProdUrl;
  }
  return _wwConfig ? pack.WwDevUrl : pack.CnDevUrl;
}

}  // namespace ZNV::Kit::BaseKit::Network
