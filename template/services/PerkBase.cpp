/*
 * Works out a perk's value and cost from its level and its fixed settings, and keeps the level in
 * the store. Init, LevelUp and Reset all go through SetLevel, so the range check, the event and
 * the write happen in one place.
 */
#include "template/services/PerkBase.h"

#include <unicode/unistr.h>

#include <stdexcept>

#include "template/core/StoredValues.h"
#include "template/services/Arithmetic32.h"

namespace ZNV::PrototypeTemplate {

// Linear in the level: base 2, 0.5 per level and level 3 give 3.5.
float PerkBase::Value() const {
  return _settings.BaseValue + _settings.ValuePerLevel * static_cast<float>(_level);
}

std::int32_t PerkBase::Cost() const {
  return Arithmetic32::Add(_settings.BaseCost, Arithmetic32::Multiply(_level, _settings.CostPerLevel));
}

void PerkBase::Init(IDataManager* dataManager) {
  _dataManager = dataManager;
  // A stored level above the maximum is clamped and written back; a negative one throws.
  SetLevel(StoredValues::Int(_dataManager, _levelKey));
}

void PerkBase::SetLevel(std::int32_t level) {
  if (level < 0) {
    throw std::invalid_argument("Cannot set a negative level for the perk " + _settings.PerkName);
  }
  _level = level > _settings.MaxLevel ? _settings.MaxLevel : level;
  _onPerkLevelChanged.Raise(_level);
  if (_dataManager != nullptr) {
    _dataManager->SetData(_levelKey, _level);
  }
}

void PerkBase::LevelUp() {
  SetLevel(Arithmetic32::Add(_level, 1));
}

std::string PerkBase::Lower(const std::string& text) {
  // ICU's default locale is the process's; bytes that are not UTF-8 become U+FFFD.
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  std::string lower;
  unicode.toLower().toUTF8String(lower);
  return lower;
}

}  // namespace ZNV::PrototypeTemplate
