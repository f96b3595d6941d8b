// The .NET system library and the generic collection types whose record layouts the readers and writers
// know.
#pragma once

#include <string_view>

namespace Engine::Nrbf {

inline constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view ListBase = "System.Collections.Generic.List`1";
inline constexpr std::string_view DictionaryBase = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view PairBase = "System.Collections.Generic.KeyValuePair`2";

}  // namespace Engine::Nrbf
