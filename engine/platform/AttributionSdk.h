// Stand-in for the attribution SDK: records every call of the run (for tests), logs the start without any
// key, and gives a device identifier that lasts for the installation: made once, kept in the data
// directory. Its state belongs to the run, as a linked SDK's belongs to the process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AttributionSdk {
 public:
  struct Call {
    std::string Name;
    std::string Argument;
    bool operator==(const Call&) const = default;
  };

  static void SetIsDebug(bool debug);
  static void InitSdk(const std::string& devKey, const std::string& appId);
  static void SetCustomerUserId(const std::string& id);
  static void StartSdk();
  // The SDK's own identifier of this device: "<13 digits>-<19 digits>", read from IdFilePath, or made and
  // written there when the file is missing or does not hold one.
  static std::string GetAttributionId();
  static std::filesystem::path IdFilePath();

  static const std::vector<Call>& Calls();
  static void Reset();
};

}  // namespace Engine
