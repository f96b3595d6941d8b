/*
 * Keeps a score and its best, writing each to the store before raising its event. Score changes go
 * through SetScore, which passes a new best on to SetHighscore.
 */
#include "template/services/ScoreImpl.h"

#include "template/core/StoredValues.h"
#include "template/services/Arithmetic32.h"

namespace ZNV::PrototypeTemplate {

ScoreImpl::ScoreImpl(std::string scoreName) : _scoreName(std::move(scoreName)) {}

void ScoreImpl::Init(IDataManager* dataManager) {
  _dataManager = dataManager;
  _score = StoredValues::Int(_dataManager, ScoreKey());
  _highscore = StoredValues::Int(_dataManager, HighscoreKey());
}

void ScoreImpl::SetScore(std::int32_t score) {
  _score = score;
  if (_dataManager != nullptr) {
    _dataManager->SetData(ScoreKey(), _score);
  }
  _onScoreChanged.Raise(_score);
  // With a best of 50, a score of 40 or 50 leaves it alone and 60 raises it to 60, after the
  // score's own event.
  if (_highscore < _score) {
    SetHighscore(_score);
  }
}

void ScoreImpl::SetHighscore(std::int32_t score) {
  _highscore = score;
  if (_dataManager != nullptr) {
    _dataManager->SetData(HighscoreKey(), _highscore);
  }
  _onHighscoreChanged.Raise(_highscore);
}

void ScoreImpl::IncreaseScore(std::int32_t scoreGain) {
  SetScore(Arithmetic32::Add(_score, scoreGain));
}

void ScoreImpl::ResetScore() {
  SetScore(0);
}

void ScoreImpl::Reset() {
  SetScore(0);
  // Set directly, because SetScore can only raise the best.
  SetHighscore(0);
}

}  // namespace ZNV::PrototypeTemplate
