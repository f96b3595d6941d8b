// The installation id: a random version-4 UUID made on the first launch and kept in
// "<data dir>/game_event_iid.dat" as an MS-NRBF stream holding one string.
#pragma once

#include <filesystem>
#include <string>

namespace ZNV::Kit::BaseKit {

class InstallationIdProvider {
 public:
  // Reads the id from the file, or makes one and writes the file. A damaged file, or one whose id holds a
  // CR, LF or NUL, is replaced by a new id (an error line names the file and the reason). When the id cannot
  // be kept (no usable data directory, a write that fails, a file that cannot be opened, which is then left
  // as it is) an error line says why and this run has a new id of its own; it never throws.
  InstallationIdProvider();

  const std::string& GetInstallationId() const { return _installationId; }
  // Why the id could not be kept; empty when it was read or stored.
  const std::string& Failure() const { return _failure; }

  static std::filesystem::path InstallationIdFilePath();
  // 36 characters: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
  static std::string NewInstallationId();

 private:
  void Fail(const std::string& why);

  std::string _installationId;
  std::string _failure;
};

}  // namespace ZNV::Kit::BaseKit
