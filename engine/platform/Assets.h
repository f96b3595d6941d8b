// Where a run finds its authored files: sprites under sprites/, fonts under fonts/ and data assets in
// folders of their own, all below one root (the "AssetsDirectory" build setting; --set moves it for a
// development run).
#pragma once

#include <filesystem>

namespace Engine {

class Assets {
 public:
  static std::filesystem::path Root();
};

}  // namespace Engine
