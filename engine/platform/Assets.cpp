/*
 * Reads the root from the build settings on each call, so an override applies from the next call
 * on.
 */
#include "engine/platform/Assets.h"

#include "engine/platform/BuildSettings.h"

namespace Engine {

std::filesystem::path Assets::Root() {
  return BuildSettings::Get("AssetsDirectory");
}

}  // namespace Engine
