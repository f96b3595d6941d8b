// MS-NRBF (.NET binary formatter) streams whose root is one string, as the installation id is stored. The
// reader refuses malformed streams with NrbfError and never allocates without bound. Streams of other shapes
// are read through NrbfGraph.h and written with NrbfWriter.h.
#pragma once

#include <string>
#include <string_view>

#include "engine/serialization/NrbfError.h"

namespace Engine::Nrbf {

// A stream whose root object is the string: 60 bytes for a 36-character ASCII value.
std::string WriteRootString(std::string_view value);
// Refuses a stream whose root is not a string (a null root included).
std::string ReadRootString(std::string_view bytes);

}  // namespace Engine::Nrbf
