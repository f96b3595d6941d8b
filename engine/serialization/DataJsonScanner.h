// The fast path of DataDocument::Parse; only the reader's own sources include this. It reads the JSON that
// data files hold (strings of printable ASCII with the short escapes, integers of up to 18 digits,
// floats in range) and hands `events` exactly what nlohmann's SAX parser would hand it for the same text,
// in the same order. Anything else (other bytes, \u escapes, longer integers, any error) makes it return
// false part-way, and the caller reads the text again with the general parser, whose rules and messages
// then apply; so does nesting deeper than `maxDepth` arrays and objects.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

bool ScanDataJson(std::string_view text, nlohmann::json_sax<nlohmann::json>& events, int maxDepth);

}  // namespace Engine
