/*
 * Keeps the amount in memory and copies each change to the store, if there is one; gains and
 * spends go through SetCurrency.
 */
#include "template/services/CurrencyBase.h"
#include "template/core/StoredValues.h"
#include "template/services/Arithmetic32.h"

namespace ZNV::PrototypeTemplate {

void CurrencyBase::Init(IDataManager* dataManager) {
  _dataManager = dataManager;
  _value = StoredValues::Int(_dataManager, CurrencyKey());
}

void CurrencyBase::SetCurrency(std::int32_t value) {
  _value = value;
  _onValueChanged.Raise(value);
  if (_dataManager != nullptr) {
    // Stores _value, not the argument: an amount set by a listener during Raise is kept.
    _dataManager->SetData(CurrencyKey(), _value);
  }
}

void CurrencyBase::GainCurrency(std::int32_t gain) {
  SetCurrency(Arithmetic32::Add(_value, gain));
}

bool CurrencyBase::SpendCurrency(std::int32_t spend) {
  if (_value < spend) {
    return false;
  }
  SetCurrency(Arithmetic32::Subtract(_value, spend));
  return true;
}

}  // namespace ZNV::PrototypeTemplate
