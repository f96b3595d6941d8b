/*
 * Frees a transfer's curl resources in the order curl needs: off the multi handle, then the easy
 * handle, then its header list. Cleared pointers make a repeated Detach do nothing.
 */
#include "engine/net/Transfer.h"

#include "engine/net/CurlLibrary.h"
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
    CurlLibrary::Loaded()->EasyCleanup(Easy);
    Easy = nullptr;
  }
  if (HeaderList != nullptr) {
    CurlLibrary::Loaded()->SlistFreeAll(HeaderList);
    HeaderList = nullptr;
  }
}

}  // namespace Engine::Net
