// Every discovered test is given both the source and the build directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(TestEnvironmentTest, TestsSeeTheSourceAndTheBuildDirectory) {
  const char* source = std::getenv("TH_SOURCE_DIR");
  const char* binary = std::getenv("TH_BINARY_DIR");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(binary, nullptr);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(source) / "CMakeLists.txt"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(binary) / "CMakeCache.txt"));
}

}  // namespace
