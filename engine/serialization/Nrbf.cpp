/*
 * Writes a stream holding one string as its root object, and reads such a stream back through
 * Graph.
 */
#include "engine/serialization/Nrbf.h"

#include <fmt/format.h>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfWriter.h"

namespace Engine::Nrbf {

std::string WriteRootString(std::string_view value) {
  Writer out;
  out.Header();
  out.U8(6);
  out.I32(1);
  out.Text(value);
  out.U8(11);
  return out.Take();
}

std::string ReadRootString(std::string_view bytes) {
  Graph graph = Graph::Parse(bytes);
  const Object& root = graph.Get(graph.RootId());
  // Gives null for a root of any other kind, which the error then describes.
  const auto* text = std::get_if<StringObject>(&root);
  if (text == nullptr) {
    throw NrbfError(fmt::format("invalid NRBF stream: the root object is {}, not a string", Describe(root)));
  }
  return text->Value;
}

}  // namespace Engine::Nrbf
