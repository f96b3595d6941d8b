/*
 * Holds a level and its progression and puts only the level into the store. LevelUp and Reset go
 * through SetLevel, which zeroes the progression last, so a listener of the level change still
 * reads the old progression.
 */
#include "template/services/LevelImpl.h"

#include <stdexcept>

#include "template/core/StoredValues.h"
#include "template/services/Arithmetic32.h"

namespace ZNV::PrototypeTemplate {

LevelImpl::LevelImpl(std::string levelName) : _levelName(std::move(levelName)) {}

const LoggerSettings LevelImpl::LogSettings{"Level"};

// Loads without raising an event: listeners subscribed earlier must read Level() themselves.
void LevelImpl::Init(IDataManager* dataManager) {
  _dataManager = dataManager;
  _level = StoredValues::Int(_dataManager, LevelKey());
}

void LevelImpl::SetLevel(std::int32_t level) {
  _level = level;
  _onLevelChanged.Raise(level);
  if (_dataManager != nullptr) {
    _dataManager->SetData(LevelKey(), _level);
  }
  SetProgression(0.0f);
}

void LevelImpl::LevelUp() {
  SetLevel(Arithmetic32::Add(_level, 1));
}

void LevelImpl::SetProgression(float progression) {
  _progression = progression;
  _onProgressionChanged.Raise(progression);
}

void LevelImpl::ResetCurrentLevel() {
  SetProgression(0.0f);
}

void LevelImpl::Reset() {
  SetLevel(0);
}

}  // namespace ZNV::PrototypeTemplate
