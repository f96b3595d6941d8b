// A perk configured by its constructor, stored under "Perks_<lower-case name>_level".
#pragma once

#include "template/services/PerkBase.h"

namespace ZNV::PrototypeTemplate {

class PerkImpl final : public PerkBase {
 public:
  PerkImpl(std::string perkName, float baseValue, float valuePerLevel, std::int32_t baseCost,
           std::int32_t costPerLevel, std::int32_t maxLevel)
      : PerkBase(PerkSettings{perkName, baseValue, valuePerLevel, baseCost, costPerLevel, maxLevel},
                 "Perks_" + Lower(perkName) + "_level") {}
};

}  // namespace ZNV::PrototypeTemplate
