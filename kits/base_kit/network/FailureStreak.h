// One error line per run of failures of one kind of request: the first failure names the URL and the
// reason, the ones after it stay quiet until a success ends the streak.
#pragma once

#include <string>

namespace ZNV::Kit::BaseKit::Network {

class FailureStreak {
 public:
  // `what` starts the line: "The session ping" gives "The session ping to <url> failed: <reason>".
  explicit FailureStreak(std::string what) : _what(std::move(what)) {}

  void Failed(const std::string& url, const std::string& reason);
  void Succeeded() { _failing = false; }
  bool IsFailing() const { return _failing; }

 private:
  std::string _what;
  bool _failing = false;
};

}  // namespace ZNV::Kit::BaseKit::Network
