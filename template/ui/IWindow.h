// A screen of the template's UI: it opens and closes with an animation and tells listeners about every
// step through OnVisibilityStatusChanged.
#pragma once

#include <cstdint>

#include "engine/events/Event.h"

namespace ZNV::PrototypeTemplate {

enum class WindowVisibilityStatus : std::int32_t {
  Opening = 0,
  Opened = 1,
  Closing = 2,
  Closed = 3,
};

class IWindow;

// window: the window whose status changed; listeners read the new status from it.
using WindowEvents = Engine::Event<IWindow&>;

class IWindow {
 public:
  virtual ~IWindow() = default;

  // Raised after every status change, the new status already stored. Subscribe and Unsubscribe on it.
  virtual WindowEvents& OnVisibilityStatusChanged() = 0;
  virtual WindowVisibilityStatus VisibilityStatus() const = 0;
  // Starts opening; ignored unless the window is Closed.
  virtual void Open() = 0;
  // Starts closing; ignored when the window is Closing or Closed.
  virtual void Close() = 0;
};

}  // namespace ZNV::PrototypeTemplate
