// The behaviour both forms of a currency share.
#pragma once

#include <cstdint>
#include <string>

#include "template/services/ICurrency.h"

namespace ZNV::PrototypeTemplate {

// The behaviour both forms of a currency share; they differ only in where the name comes from.
// Amounts are not range-checked; arithmetic is 32-bit.
class CurrencyBase : public ICurrency {
 public:
  CurrencyEvent& OnValueChanged() override { return _onValueChanged; }
  const std::string& CurrencyName() const override { return _currencyName; }
  std::int32_t Value() const override { return _value; }

  void Init(IDataManager* dataManager) override;
  // Raises OnValueChanged, then stores the value.
  void SetCurrency(std::int32_t value) override;
  void GainCurrency(std::int32_t gain) override;
  // False (and no change) when the amount is below `spend`.
  bool SpendCurrency(std::int32_t spend) override;
  bool CanSpendCurrency(std::int32_t spend) const override { return _value >= spend; }
  void Reset() override { SetCurrency(0); }

 protected:
  explicit CurrencyBase(std::string currencyName) : _currencyName(std::move(currencyName)) {}

 private:
  std::string CurrencyKey() const { return "Currency_" + _currencyName + "_value"; }

  const std::string _currencyName;
  std::int32_t _value = 0;
  IDataManager* _dataManager = nullptr;
  CurrencyEvent _onValueChanged;
};

}  // namespace ZNV::PrototypeTemplate
