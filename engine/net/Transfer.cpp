/*
 * Releases curl's resources in order: off the multi handle, then the easy handle, then the header
 * list it refers to. Cleared pointers make repeated Detach calls harmless.
 */
#include "engine/net/Transfer.h"

#include "engine/net/Network.h"

namespace Engine::Net {

Transfer::~Transfer() {
  Detach();
}

void Transfer::Detach() {
  if (Owner != nullptr) {
    Owner->Remove(*this);
    Owner = nullptr;
  }
  if (Easy != nullptr) {
    curl_easy_cleanup(Easy);
    Easy = nullptr;
  }
  if (HeaderList != nullptr) {
    curl_slist_free_all(HeaderList);
    HeaderList = nullptr;
  }
}

}  // namespace Engine::Net
