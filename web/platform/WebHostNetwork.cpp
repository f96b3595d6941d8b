// Whether the browser has a network: navigator.onLine, the page's own estimate (the host's interfaces are
// not visible to a page).
#include <emscripten.h>

#include "engine/net/Reachability.h"

namespace Engine::Net {

namespace {

// clang-format off
EM_JS(int, BrowserOnline, (), { return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });
// clang-format on

}  // namespace

bool Reachability::HostHasNetwork() {
  return BrowserOnline() != 0;
}

}  // namespace Engine::Net
