// A named whole-number amount that the player gains and spends, persisted under "Currency_<name>_value".
#pragma once

#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "template/core/IDataManager.h"

namespace ZNV::PrototypeTemplate {

using CurrencyEvent = Engine::Event<std::int32_t>;

class ICurrency {
 public:
  virtual ~ICurrency() = default;

  virtual CurrencyEvent& OnValueChanged() = 0;
  virtual const std::string& CurrencyName() const = 0;
  virtual std::int32_t Value() const = 0;
  // `dataManager` may be null: nothing is stored then. The store must outlive the currency.
  virtual void Init(IDataManager* dataManager) = 0;
  // Sets the amount, raises OnValueChanged and puts the amount in the store (not yet in its file).
  virtual void SetCurrency(std::int32_t value) = 0;
  // Adds `gain` (any sign) to the amount.
  virtual void GainCurrency(std::int32_t gain) = 0;
  // Takes `spend` from the amount when there is that much; false (and nothing changes) otherwise.
  virtual bool SpendCurrency(std::int32_t spend) = 0;
  virtual bool CanSpendCurrency(std::int32_t spend) const = 0;
  // SetCurrency(0).
  virtual void Reset() = 0;
};

}  // namespace ZNV::PrototypeTemplate
