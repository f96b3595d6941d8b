// A currency kept as a data asset, assets/currencies/<asset>.json: {"currencyName": "..."}.
// Every user of the same asset shares one instance and so sees the others' changes and events.
#pragma once

#include <memory>
#include <string>

#include "template/core/DataAssets.h"
#include "template/services/CurrencyBase.h"

namespace ZNV::PrototypeTemplate {

class CurrencySOImpl final : public CurrencyBase {
 public:
  static constexpr const char* AssetFolder = "currencies";

  // The shared instance of the asset; throws when its file is missing or malformed.
  static std::shared_ptr<CurrencySOImpl> Load(const std::string& assetName) {
    return DataAssets::Get<CurrencySOImpl>(assetName);
  }

  explicit CurrencySOImpl(const Engine::DataObject& fields) : CurrencyBase(fields.String("currencyName")) {}
};

}  // namespace ZNV::PrototypeTemplate
