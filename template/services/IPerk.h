// An upgradable attribute with a level from 0 to a maximum; value and cost grow linearly with the level.
#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

using PerkLevelEvent = Engine::Event<std::int32_t>;

class IPerk {
 public:
  virtual ~IPerk() = default;

  virtual PerkLevelEvent& OnPerkLevelChanged() = 0;
  virtual const std::string& PerkName() const = 0;
  virtual float BaseValue() const = 0;
  virtual float ValuePerLevel() const = 0;
  virtual std::int32_t BaseCost() const = 0;
  virtual std::int32_t CostPerLevel() const = 0;
  virtual std::int32_t MaxLevel() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual float Value() const = 0;
  virtual std::int32_t Cost() const = 0;
  // `dataManager` may be null: nothing is stored then. The store must outlive the perk.
  virtual void Init(IDataManager* dataManager) = 0;
  virtual void SetLevel(std::int32_t level) = 0;
  virtual void LevelUp() = 0;
  virtual void Reset() = 0;
  virtual bool IsMaxLevel() const = 0;
};

}  // namespace ZNV::PrototypeTemplate
