// Start-up time of each engine program: `--headless --frames 1` in a fresh data directory, run again and
// again with posix_spawn, its median wall time next to the median of /bin/true (the cost of starting any
// process), the way hyperfine measures a command. A program that fails makes the run fail. The data
// directories are made under the temporary folder ($TMPDIR): on a disk, the syncs of the files a run
// writes (the event kit stores the events a one-frame run could not post, at quit) count too; under
// TMPDIR=/dev/shm they cost next to nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Program {
  const char* Name;
  const char* Path;
};

constexpr Program Programs[] = {
#include "StartupPrograms.inc"
};

// One run's wall time in milliseconds; throws when the program cannot start or does not exit with 0.
double TimeRun(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " did not exit with status 0");
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
}

struct Figures {
  double Median;
  double Min;
};

Figures Measure(const std::vector<std::string>& command, int warmup, int runs) {
  for (int i = 0; i < warmup; ++i) {
    TimeRun(command);
  }
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    times.push_back(TimeRun(command));
  }
  return {Median(times), *std::min_element(times.begin(), times.end())};
}

int Count(std::string_view option, const char* text) {
  int value = 0;
  const std::string_view s = text == nullptr ? "" : text;
  const auto parsed = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || parsed.ec != std::errc() || parsed.ptr != s.data() + s.size() || value < 0 ||
      value > 100000) {
    throw std::invalid_argument(std::string(option) + " expects a count from 0 to 100000");
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 40;
  int warmup = 3;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg == "--runs") {
        runs = std::max(1, Count(arg, i + 1 < argc ? argv[++i] : nullptr));
      } else if (arg == "--warmup") {
        warmup = Count(arg, i + 1 < argc ? argv[++i] : nullptr);
      } else {
        std::fprintf(stderr, "usage: bench_startup [--runs N] [--warmup N]\n");
        return 2;
      }
    }
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    struct RemoveData {
      std::filesystem::path Path;
      ~RemoveData() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
      }
    } remove{data};

    std::printf("data directories under %s\n", data.string().c_str());
    const Figures base = Measure({"/bin/true"}, warmup, runs);
    std::printf("%-20s %10s %10s %12s   (%d runs each)\n", "program", "median ms", "min ms", "over true ms",
                runs);
    std::printf("%-20s %10.2f %10.2f %12s\n", "/bin/true", base.Median, base.Min, "");
    for (const Program& program : Programs) {
      const std::filesystem::path dir = data / program.Name;
      std::filesystem::create_directories(dir);
      const Figures f =
          Measure({program.Path, "--headless", "--frames", "1", "--data-dir", dir.string()}, warmup, runs);
      std::printf("%-20s %10.2f %10.2f %12.2f\n", program.Name, f.Median, f.Min, f.Median - base.Median);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_startup: %s\n", e.what());
    return 1;
  }
  return 0;
}
