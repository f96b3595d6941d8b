// The behaviour both forms of a perk share, and their settings.
#pragma once

#include <cstdint>
#include <string>

#include "template/services/IPerk.h"

namespace ZNV::PrototypeTemplate {

struct PerkSettings {
  std::string PerkName;
  float BaseValue = 0.0f;
  float ValuePerLevel = 0.0f;
  std::int32_t BaseCost = 0;
  std::int32_t CostPerLevel = 0;
  std::int32_t MaxLevel = 0;
};

// The behaviour both forms of a perk share; they differ in their settings' source and their stored key.
class PerkBase : public IPerk {
 public:
  PerkLevelEvent& OnPerkLevelChanged() override { return _onPerkLevelChanged; }
  const std::string& PerkName() const override { return _settings.PerkName; }
  float BaseValue() const override { return _settings.BaseValue; }
  float ValuePerLevel() const override { return _settings.ValuePerLevel; }
  std::int32_t BaseCost() const override { return _settings.BaseCost; }
  std::int32_t CostPerLevel() const override { return _settings.CostPerLevel; }
  std::int32_t MaxLevel() const override { return _settings.MaxLevel; }
  std::int32_t Level() const override { return _level; }
  float Value() const override;
  std::int32_t Cost() const override;

  // Sets the stored level (or 0), so it raises OnPerkLevelChanged and stores the level.
  void Init(IDataManager* dataManager) override;
  // Throws std::invalid_argument ("Cannot set a negative level for the perk <name>") below 0; clamps to the
  // maximum; raises OnPerkLevelChanged, then stores the level.
  void SetLevel(std::int32_t level) override;
  // At the maximum the same level is set (and raised) again.
  void LevelUp() override;
  void Reset() override { SetLevel(0); }
  bool IsMaxLevel() const override { return _level >= _settings.MaxLevel; }

  const std::string& LevelKey() const { return _levelKey; }

 protected:
  PerkBase(PerkSettings settings, std::string levelKey)
      : _settings(std::move(settings)), _levelKey(std::move(levelKey)) {}

  // Lower case by Unicode's rules (É becomes é, a final Σ becomes ς), in the current locale.
  static std::string Lower(const std::string& text);

 private:
  const PerkSettings _settings;
  const std::string _levelKey;
  std::int32_t _level = 0;
  IDataManager* _dataManager = nullptr;
  PerkLevelEvent _onPerkLevelChanged;
};

}  // namespace ZNV::PrototypeTemplate
