/*
 * Asks the providers anew for each event, checks their configs and puts them on the builder as one
 * text field holding a JSON array. All checks come before any writing, so a bad config throws
 * while the builder is still without the field. With no configs the array is empty.
 */
#include "kits/event_kit/ConfigEventInterceptor.h"

#include "kits/base_kit/utils/Precondition.h"

#include <stdexcept>

#include "engine/serialization/JsonWriter.h"

namespace ZNV::Kit::EventKit {

namespace {

// The pointer leads into the map and is valid only as long as that entry is.
const std::string* Lookup(const ConfigMap& map, std::string_view key) {
  for (const auto& [name, value] : map) {
    if (name == key) {
      return &value;
    }
  }
  return nullptr;
}

}  // namespace

void ConfigEventInterceptor::AddConfigProvider(
    std::shared_ptr<EventColumnAdditionalDataProvider> eventColumnAdditionalDataProvider) {
  _eventAppConfigProviders.push_back(std::move(eventColumnAdditionalDataProvider));
}

// Put rejects a repeated name, so this can run only once per builder.
void ConfigEventInterceptor::Intercept(Event::Builder& builder) {
  builder.Put("configs", GetConfigs());
}

std::string ConfigEventInterceptor::DictionaryToString(const ConfigMap& dictionary) {
  std::string text = "{";
  for (const auto& [key, value] : dictionary) {
    text += "\"" + key + "\" : \"" + value + "\", ";
  }
  // Drops the separator after the last pair. A value's own commas survive because its closing
  // quote stops the loop, and the size test keeps the opening brace, so an empty map gives {}.
  while (text.size() > 1 && (text.back() == ',' || text.back() == ' ')) {
    text.pop_back();
  }
  return text + "}";
}

std::string ConfigEventInterceptor::GetConfigs() const {
  std::vector<ConfigMap> accepted;
  std::vector<std::string> keys;
  for (const auto& provider : _eventAppConfigProviders) {
    // A null provider is accepted when added; it fails (and drops) each event instead of crashing.
    BaseKit::Utils::Precondition::CheckNotNull(provider);
    for (ConfigMap& config : provider->GetAppConfigs()) {
      if (config.empty()) {
        continue;
      }
      const std::string* key = Lookup(config, "key");
      if (key == nullptr) {
        throw std::invalid_argument("Config should contains \"key\". " + DictionaryToString(config));
      }
      if (Lookup(config, "value") == nullptr) {
        throw std::invalid_argument("Config should contains \"value\". " + DictionaryToString(config));
      }
      // The list of keys spans all providers, so two providers reporting the same key also clash.
      for (const std::string& seen : keys) {
        if (seen == *key) {
          throw std::invalid_argument("Config with key " + *key + " duplicated");
        }
      }
      // Copied while key still points into config, which the next line moves away.
      keys.push_back(*key);
      accepted.push_back(std::move(config));
    }
  }
  Engine::JsonWriter json;
  json.BeginArray();
  for (const ConfigMap& config : accepted) {
    json.BeginObject();
    for (const auto& [name, value] : config) {
      json.Member(name, value);
    }
    json.EndObject();
  }
  json.EndArray();
  return json.Take();
}

}  // namespace ZNV::Kit::EventKit
