// The player's level (persisted) and the progression within the current level (in memory only).
#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

using LevelEvent = Engine::Event<std::int32_t>;
using ProgressionEvent = Engine::Event<float>;

class ILevel {
 public:
  virtual ~ILevel() = default;

  virtual LevelEvent& OnLevelChanged() = 0;
  virtual ProgressionEvent& OnProgressionChanged() = 0;
  virtual const std::string& LevelName() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual float Progression() const = 0;
  // `dataManager` may be null: nothing is stored then. The store must outlive the counter.
  virtual void Init(IDataManager* dataManager) = 0;
  // Sets the level (0-based), raises OnLevelChanged, puts it in the store (not yet in its file) and sets
  // the progression to 0.
  virtual void SetLevel(std::int32_t level) = 0;
  virtual void LevelUp() = 0;
  // progression: how far the player is in the level, 0 to 1 as the progress widget shows it (not stored).
  virtual void SetProgression(float progression) = 0;
  // The progression back to 0.
  virtual void ResetCurrentLevel() = 0;
  // SetLevel(0).
  virtual void Reset() = 0;
};

}  // namespace ZNV::PrototypeTemplate
