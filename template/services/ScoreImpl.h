// A named score stored under "Score_<name>_score" and its best under "_Score_<name>_highscore".
// Unlike the level counter, each value goes into the store before its event is raised.
#pragma once

#include <string>

#include "template/services/IScore.h"

namespace ZNV::PrototypeTemplate {

class ScoreImpl final : public IScore {
 public:
  explicit ScoreImpl(std::string scoreName);

  ScoreEvent& OnScoreChanged() override { return _onScoreChanged; }
  ScoreEvent& OnHighscoreChanged() override { return _onHighscoreChanged; }
  const std::string& ScoreName() const override { return _scoreName; }
  std::int32_t Score() const override { return _score; }
  std::int32_t Highscore() const override { return _highscore; }

  void Init(IDataManager* dataManager) override;
  void SetScore(std::int32_t score) override;
  void IncreaseScore(std::int32_t scoreGain) override;
  // The best score stays.
  void ResetScore() override;
  void Reset() override;

 private:
  void SetHighscore(std::int32_t score);
  std::string ScoreKey() const { return "Score_" + _scoreName + "_score"; }
  std::string HighscoreKey() const { return "_Score_" + _scoreName + "_highscore"; }

  const std::string _scoreName;
  std::int32_t _score = 0;
  std::int32_t _highscore = 0;
  IDataManager* _dataManager = nullptr;
  ScoreEvent _onScoreChanged;
  ScoreEvent _onHighscoreChanged;
};

}  // namespace ZNV::PrototypeTemplate
