// The four addresses of one endpoint: world-wide and China, development and production.
#pragma once

#include <string>

namespace ZNV::Kit::BaseKit::Network {

struct UrlPack {
  std::string WwDevUrl;
  std::string WwProdUrl;
  std::string CnDevUrl;
  std::string CnProdUrl;
};

}  // namespace ZNV::Kit::BaseKit::Network
