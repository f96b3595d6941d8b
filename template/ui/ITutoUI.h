// A tutorial hint the tutorial window shows while it is open. Implemented by a component on the tutorial
// window's object or one of its children; the window finds the first one when it is initialised.
#pragma once

namespace ZNV::PrototypeTemplate {

class ITutoUI {
 public:
  virtual ~ITutoUI() = default;

  // The window opened: start showing the hint.
  virtual void Show() = 0;
  // The window closed: stop showing it.
  virtual void Hide() = 0;
};

}  // namespace ZNV::PrototypeTemplate
