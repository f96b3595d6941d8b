// Readable C++ type names for messages ("ZNV::PrototypeTemplate::PoolImpl<Cube>").
#pragma once

#include <string>
#include <typeinfo>

namespace ZNV::PrototypeTemplate {

std::string TypeNameOf(const std::type_info& type);

template <typename T>
std::string TypeName() {
  return TypeNameOf(typeid(T));
}

}  // namespace ZNV::PrototypeTemplate
