// A named level counter stored under "Level_<name>_level". Nothing is range-checked; the counter puts
// values into its store and leaves writing the file to the store's owner. A stored value that is no int (a
// text, a number past the int range) reads as level 0, in an error line.
#pragma once

#include <string>

#include "template/core/Logger.h"
#include "template/services/ILevel.h"

namespace ZNV::PrototypeTemplate {

class LevelImpl final : public ILevel {
 public:
  static const LoggerSettings LogSettings;

  explicit LevelImpl(std::string levelName);

  LevelEvent& OnLevelChanged() override { return _onLevelChanged; }
  ProgressionEvent& OnProgressionChanged() override { return _onProgressionChanged; }
  const std::string& LevelName() const override { return _levelName; }
  std::int32_t Level() const override { return _level; }
  float Progression() const override { return _progression; }

  void Init(IDataManager* dataManager) override;
  // Raises OnLevelChanged, then stores the level, then sets the progression to 0.
  void SetLevel(std::int32_t level) override;
  void LevelUp() override;
  void SetProgression(float progression) override;
  void ResetCurrentLevel() override;
  void Reset() override;

 private:
  std::string LevelKey() const { return "Level_" + _levelName + "_level"; }

  const std::string _levelName;
  std::int32_t _level = 0;
  float _progression = 0.0f;
  IDataManager* _dataManager = nullptr;
  LevelEvent _onLevelChanged;
  ProgressionEvent _onProgressionChanged;
};

}  // namespace ZNV::PrototypeTemplate
