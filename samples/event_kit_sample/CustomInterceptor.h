// Puts one fixed key and value on every event.
#pragma once

#include <string>

#include "kits/event_kit/EventInterceptor.h"

namespace ZNV::Kit::EventKit::Demo {

class CustomInterceptor final : public EventInterceptor {
 public:
  CustomInterceptor(std::string key, std::string value) : _key(std::move(key)), _value(std::move(value)) {}
  void Intercept(Event::Builder& builder) override { builder.Put(_key, _value); }

 private:
  std::string _key;
  std::string _value;
};

}  // namespace ZNV::Kit::EventKit::Demo
