// Two games on one data directory: the second is refused while the first runs, also when the first was
// killed with SIGKILL the directory is free again, and games on two directories run side by side.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using ::testing::HasSubstr;

std::string GameOn(const TestSupport::TempDir& dir) {
  return std::string(TH_GAME_EXECUTABLE) + " --headless --offline --data-dir " + dir.Path().string();
}

// A game that runs until it is killed (its frame limit is days away), its output thrown away.
class RunningGame {
 public:
  explicit RunningGame(const TestSupport::TempDir& dir) : _saveFile(dir / "Save.data") {
    const std::vector<std::string> args = {TH_GAME_EXECUTABLE,  "--headless", "--offline", "--data-dir",
                                           dir.Path().string(), "--frames",   "36288000"};
    std::vector<char*> argv;
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningGame() { Kill(); }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  pid_t Pid() const { return _pid; }
  // Whether its game started: a first run's start-up writes the save file, after the run took the data
  // directory. Waits while it is starting, as long as it runs.
  bool Started() const {
    while (_pid > 0 && ::waitpid(_pid, nullptr, WNOHANG) == 0) {
      if (std::filesystem::exists(_saveFile)) {
        return true;
      }
      std::this_thread::yield();
    }
    return false;
  }
  void Kill() {
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
      _pid = -1;
    }
  }

 private:
  std::filesystem::path _saveFile;
  pid_t _pid = -1;
};

TEST(DataDirectoryLockE2eTest, ASecondGameOnTheDirectoryIsRefusedUntilTheFirstIsKilled) {
  TestSupport::TempDir dir;
  RunningGame first(dir);
  ASSERT_GT(first.Pid(), 0);
  ASSERT_TRUE(first.Started());

  const TestSupport::ProgramRun second = TestSupport::RunProgram(GameOn(dir) + " --frames 10");
  EXPECT_EQ(second.Status, 1) << second.Output;
  EXPECT_THAT(second.Output,
              HasSubstr("cannot use the data directory " + dir.Path().string() +
                        ": another program is running on it (process " + std::to_string(first.Pid()) + ")"));

  first.Kill();
  const TestSupport::ProgramRun after = TestSupport::RunProgram(GameOn(dir) + " --frames 10");
  EXPECT_EQ(after.Status, 0) << after.Output;
  EXPECT_THAT(after.Output, HasSubstr("tarn_hollow: levels won 0, levels lost 0, real level 0"));
}

TEST(DataDirectoryLockE2eTest, GamesOnTwoDirectoriesRunSideBySide) {
  TestSupport::TempDir one;
  TestSupport::TempDir other;
  RunningGame first(one);
  ASSERT_TRUE(first.Started());
  const TestSupport::ProgramRun second = TestSupport::RunProgram(GameOn(other) + " --frames 10");
  EXPECT_EQ(second.Status, 0) << second.Output;
  EXPECT_THAT(second.Output, HasSubstr("tarn_hollow: levels won 0"));
}

}  // namespace
