// A currency named by its constructor.
#pragma once

#include "template/services/CurrencyBase.h"

namespace ZNV::PrototypeTemplate {

class CurrencyImpl final : public CurrencyBase {
 public:
  explicit CurrencyImpl(std::string currencyName) : CurrencyBase(std::move(currencyName)) {}
};

}  // namespace ZNV::PrototypeTemplate
