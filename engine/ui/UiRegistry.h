// The run's canvases and layout groups, in the world's object order: the UI finds them every frame (for
// the hover test and the layout pass) without a walk over every object of the world, most of which are
// not UI. Canvases and layout groups add themselves when made and leave when destroyed.
#pragma once

#include <vector>

namespace Engine {

class Canvas;
class HorizontalLayoutGroup;

class UiRegistry {
 public:
  static void Add(Canvas& canvas);
  static void Remove(Canvas& canvas);
  static void Add(HorizontalLayoutGroup& group);
  static void Remove(HorizontalLayoutGroup& group);

  // The ones World::FindObjectsOfType finds (on active objects of loaded scenes, not being destroyed), in
  // the same order, into `found`, which is cleared first and keeps its capacity.
  static void Find(std::vector<Canvas*>& found);
  static void Find(std::vector<HorizontalLayoutGroup*>& found);

 private:
  std::vector<Canvas*> _canvases;
  std::vector<HorizontalLayoutGroup*> _groups;
};

}  // namespace Engine
