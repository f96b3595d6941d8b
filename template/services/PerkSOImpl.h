// A perk kept as a data asset, assets/perks/<asset>.json with "perkName", "baseValue", "valuePerLevel",
// "baseCost", "costPerLevel" and "maxLevel"; stored under "<lower-case name>_level" (no prefix).
// Every user of the same asset shares one instance.
#pragma once

#include <memory>
#include <string>

#include "template/core/DataAssets.h"
#include "template/services/PerkBase.h"

namespace ZNV::PrototypeTemplate {

class PerkSOImpl final : public PerkBase {
 public:
  static constexpr const char* AssetFolder = "perks";

  // The shared instance of the asset; throws when its file is missing or malformed.
  static std::shared_ptr<PerkSOImpl> Load(const std::string& assetName) {
    return DataAssets::Get<PerkSOImpl>(assetName);
  }

  explicit PerkSOImpl(const Engine::DataObject& fields) : PerkSOImpl(ReadSettings(fields)) {}

 private:
  explicit PerkSOImpl(PerkSettings settings) : PerkBase(settings, Lower(settings.PerkName) + "_level") {}

  static PerkSettings ReadSettings(const Engine::DataObject& fields) {
    return PerkSettings{fields.String("perkName"), fields.Float("baseValue"),  fields.Float("valuePerLevel"),
                        fields.Int("baseCost"),    fields.Int("costPerLevel"), fields.Int("maxLevel")};
  }
};

}  // namespace ZNV::PrototypeTemplate
