// A named score with a best score that follows it upwards; both persisted.
#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

using ScoreEvent = Engine::Event<std::int32_t>;

class IScore {
 public:
  virtual ~IScore() = default;

  virtual ScoreEvent& OnScoreChanged() = 0;
  virtual ScoreEvent& OnHighscoreChanged() = 0;
  virtual const std::string& ScoreName() const = 0;
  virtual std::int32_t Score() const = 0;
  virtual std::int32_t Highscore() const = 0;
  // `dataManager` may be null: nothing is stored then. The store must outlive the counter.
  virtual void Init(IDataManager* dataManager) = 0;
  virtual void SetScore(std::int32_t score) = 0;
  virtual void IncreaseScore(std::int32_t scoreGain) = 0;
  virtual void ResetScore() = 0;
  virtual void Reset() = 0;
};

}  // namespace ZNV::PrototypeTemplate
