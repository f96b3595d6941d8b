// The message of the exception of type E that `f` throws, or "<no failure>" when it throws none.
#pragma once

#include <exception>
#include <string>

namespace TestSupport {

template <typename E = std::exception, typename F>
std::string FailureOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "<no failure>";
}

}  // namespace TestSupport
