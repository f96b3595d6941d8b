// A table of endpoint addresses by key, answered for the build's production and region flags.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "kits/base_kit/network/UrlPack.h"

namespace ZNV::Kit::BaseKit::Network {

class UrlLibrary {
 public:
  UrlLibrary(std::optional<std::map<std::string, UrlPack>> managedUrls, bool prod, bool wwConfig);

  // A key already present keeps its first pack.
  void AddManagedUrl(const std::string& urlKey, const UrlPack& urls);
  // Throws std::out_of_range "Unknown ManagedUrl key - <key>".
  std::string GetUrl(const std::string& urlKey) const;

 private:
  std::map<std::string, UrlPack> _managedUrls;
  bool _prod;
  bool _wwConfig;
};

}  // namespace ZNV::Kit::BaseKit::Network
