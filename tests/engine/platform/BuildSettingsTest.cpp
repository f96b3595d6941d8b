/*
 * Checks that a build setting's text is judged by the kind of that setting: flag, whole number,
 * URL or free text. One table pairs names and values with the expected refusal, and an unknown
 * setting name has to throw.
 */
#include "engine/platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::BuildSettings;

TEST(BuildSettingsTest, AValueIsCheckedAgainstItsSettingsKind) {
  struct Case {
    const char* Name;
    const char* Value;
    // Matched as a prefix of the message, so a short entry checks the start and a longer one also
    // the quoted value.
    const char* Refusal;  // "" when the value fits
  };
  const Case cases[] = {
      {"DevelopmentBuild", "maybe", "expects a flag (ON, OFF, true, false, yes, no, 1 or 0), got 'maybe'"},
      {"DevelopmentBuild", "", "expects a flag"},
      {"DevelopmentBuild", "OFF", ""},
      {"DevelopmentBuild", "true", ""},
      {"DevelopmentBuild", "0", ""},
      {"AndroidApiLevel", "30", ""},
      {"AndroidApiLevel", "3x", "expects a whole number, got '3x'"},
      {"AndroidApiLevel", "-1", "expects a whole number"},
      {"AndroidApiLevel", "", "expects a whole number"},
      {"EventsUrlDev", "http://127.0.0.1:9/ev", ""},
      {"EventsUrlDev", "https://events.example.com", ""},
      {"EventsUrlDev", "ftp://127.0.0.1/ev",
       "expects an http:// or https:// URL with a host, got 'ftp://127.0.0.1/ev'"},
      {"EventsUrlDev", "127.0.0.1:9/ev", "expects an http:// or https:// URL"},
      {"EventsUrlDev", "http://", "expects an http:// or https:// URL"},
      {"EventsUrlDev", "http:///ev", "expects an http:// or https:// URL"},
      {"EventsUrlDev", "http://a b/ev", "expects an http:// or https:// URL"},
      {"SessionUrlProd", "maybe", "expects an http:// or https:// URL"},
      {"AssetsDirectory", "any text at all", ""},
      {"XAppID", "", ""},
  };
  for (const Case& c : cases) {
    const std::string refusal = BuildSettings::CheckValue(c.Name, c.Value);
    // Handled apart because any string starts with "". Without this branch an accepted value would
    // pass even if it were refused.
    if (std::string(c.Refusal).empty()) {
      EXPECT_EQ(refusal, "") << c.Name << "=" << c.Value;
    } else {
      EXPECT_TRUE(refusal.starts_with(c.Refusal)) << c.Name << "=" << c.Value << ": " << refusal;
    }
  }
  // An unknown name is a mistake by the caller, not a bad value, so it throws instead of returning
  // a refusal.
  EXPECT_THROW(BuildSettings::CheckValue("NoSuchSetting", "1"), std::out_of_range);
}

}  // namespace
