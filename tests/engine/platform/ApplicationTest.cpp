/*
 * Checks where the application puts its persistent data, given different values of XDG_DATA_HOME
 * and HOME. Each case sets both variables through a scoped guard, configures the application
 * without an explicit directory and then asks for the path, which must either be the expected,
 * existing directory or be refused with a FileError.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Application;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value before changing the variable, since the pointer from getenv may not
  // survive the change. The name is kept as a bare pointer and must outlive this object; the tests
  // pass literals.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
    if (const char* old = std::getenv(name)) {
      _old = old;
    }
    Set(value);
  }
  ~ScopedEnv() { Set(_old); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // No value removes the variable, while an empty string sets it to empty. The cases need both,
  // and the destructor relies on the first to restore a variable that was unset before.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(_name, value->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }
  const char* _name;
  std::optional<std::string> _old;
};

TEST(ApplicationTest, TheDataDirectoryFollowsTheXdgRulesAndIsNeverASharedFolder) {
  TestSupport::TempDir dir;
  std::ofstream(dir / "file", std::ios::binary) << "x";
  const std::string xdg = (dir / "xdg").string();
  const std::string home = (dir / "home").string();
  const std::string blocked = (dir / "file").string();  // nothing can be made below a file
  struct Case {
    const char* Name;
    std::optional<std::string> Xdg;
    std::optional<std::string> Home;
    std::optional<std::string> Expected;  // nothing: refused
  };
  const Case cases[] = {
      {"XDG_DATA_HOME first", xdg, home, xdg + "/com.tarnhollow.xdg"},
      {"a relative XDG_DATA_HOME is ignored", std::string("rel/data"), home,
       home + "/.local/share/com.tarnhollow.xdg"},
      {"an empty XDG_DATA_HOME is ignored", std::string(), home, home + "/.local/share/com.tarnhollow.xdg"},
      {"an unusable XDG_DATA_HOME falls back", blocked, home, home + "/.local/share/com.tarnhollow.xdg"},
      {"no HOME and no XDG_DATA_HOME", std::nullopt, std::nullopt, std::nullopt},
      {"a relative HOME", std::nullopt, std::string("home"), std::nullopt},
      {"neither can be used", blocked, blocked, std::nullopt},
  };
  for (const Case& c : cases) {
    // The guards live for one round, so the next case starts from the original environment. They
    // must be in place before the path is asked for.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.Xdg);
    ScopedEnv homeEnv("HOME", c.Home);
    Application::Configure("com.tarnhollow.xdg", "1.0.0", std::nullopt);
    if (c.Expected) {
      EXPECT_EQ(Application::PersistentDataPath(), std::filesystem::path(*c.Expected)) << c.Name;
      // Nothing in the test creates these folders, so asking for the path has to make them.
      EXPECT_TRUE(std::filesystem::is_directory(*c.Expected)) << c.Name;
      continue;
    }
    // A hand-written try block lets a failure show the path that was wrongly chosen, and lets the
    // message be checked for its hint.
    try {
      const std::filesystem::path chosen = Application::PersistentDataPath();
      ADD_FAILURE() << c.Name << ": " << chosen;
    } catch (const Engine::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("give one with --data-dir"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
