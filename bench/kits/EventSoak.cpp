// event_soak: a steady stream of events from a real sender to the real local collector on 127.0.0.1,
// in real time, then a check that every event arrived exactly once. It prints the posts, the sender's
// resident memory over the run and the time each frame spent sending and in the frame itself; those
// figures are reported, not judged. Exits 0 when every event arrived once, 1 when not, 2 for bad options.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "kits/base_kit/devices/DeviceManagerImpl.h"
#include "kits/event_kit/EventSender.h"
#include "kits/event_kit/EventStorage.h"
#include "tools/event_collector/CollectorStore.h"

namespace {

using ZNV::Kit::EventKit::EventPtr;
using ZNV::Kit::EventKit::EventSender;
using Clock = std::chrono::steady_clock;

struct Options {
  double Rate = 1000.0;
  double Seconds = 60.0;
  // Time allowed after the stream for the last posts to be answered.
  double SettleSeconds = 40.0;
  std::string Collector = TH_EVENT_COLLECTOR;
  // Seconds into the stream at which the sending process is killed with SIGKILL; none when 0.
  double KillAt = 0.0;
};

const char* const Usage =
    "usage: event_soak [--rate EVENTS_PER_SECOND] [--seconds S] [--kill-at S] [--collector PATH]\n"
    "  --rate       events sent a second, 1 to 100000 (default 1000)\n"
    "  --seconds    how long the stream lasts, more than 0 and up to 3600 (default 60)\n"
    "  --kill-at    send from a child process and kill it with SIGKILL this many seconds into the\n"
    "               stream, then count what reached the collector or the storage file and what was lost\n"
    "  --collector  the event_collector program to post to (default: the one built with this)\n";

// Options, or the exit status when the program should end at once.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (i + 1 >= argc) {
      std::cerr << "event_soak: " << flag << " needs a value\n" << Usage;
      return 2;
    }
    const std::string value = argv[++i];
    try {
      std::size_t used = 0;
      if (flag == "--rate") {
        options.Rate = std::stod(value, &used);
        if (used != value.size() || options.Rate < 1.0 || options.Rate > 100000.0) {
          throw std::invalid_argument(value);
        }
      } else if (flag == "--seconds") {
        options.Seconds = std::stod(value, &used);
        if (used != value.size() || !(options.Seconds > 0.0) || options.Seconds > 3600.0) {
          throw std::invalid_argument(value);
        }
      } else if (flag == "--kill-at") {
        options.KillAt = std::stod(value, &used);
        if (used != value.size() || !(options.KillAt > 0.0)) {
          throw std::invalid_argument(value);
        }
      } else if (flag == "--collector") {
        options.Collector = value;
      } else {
        std::cerr << "event_soak: unknown option " << flag << "\n" << Usage;
        return 2;
      }
    } catch (const std::exception&) {
      std::cerr << "event_soak: " << flag << " does not take " << value << "\n" << Usage;
      return 2;
    }
  }
  if (options.KillAt >= options.Seconds) {
    std::cerr << "event_soak: --kill-at must come before the end of the stream (--seconds)\n" << Usage;
    return 2;
  }
  return std::nullopt;
}

// A fresh directory for the run's data and the collector's database, removed at the end.
struct RunDir {
  RunDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "th-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary directory");
    }
    Path = pattern;
  }
  ~RunDir() {
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;
  std::filesystem::path Path;
};

// The collector as a process of its own, so that its memory is not counted as the sender's. Stopped by
// its id when this ends.
class CollectorProcess {
 public:
  CollectorProcess(const std::string& program, const std::filesystem::path& dir) {
    const std::filesystem::path log = dir / "collector.log";
    const std::string database = (dir / "soak.sqlite").string();
    _pid = ::fork();
    if (_pid < 0) {
      throw std::runtime_error("cannot start the collector");
    }
    if (_pid == 0) {
      std::FILE* out = std::freopen(log.c_str(), "w", stdout);
      (void)out;
      ::execl(program.c_str(), program.c_str(), "--port", "0", "--db", database.c_str(),
              static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    Database = database;
    // The collector names its port in its first line.
    const std::string marker = "listening on http://127.0.0.1:";
    for (int i = 0; i < 500 && Port == 0; ++i) {
      std::ifstream in(log);
      std::string line;
      if (std::getline(in, line) && line.find(marker) != std::string::npos) {
        Port = std::stoi(line.substr(line.find(marker) + marker.size()));
        break;
      }
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        throw std::runtime_error("the collector " + program + " ended at start");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Port == 0) {
      throw std::runtime_error("the collector did not say its port within 5 s");
    }
  }
  ~CollectorProcess() { Stop(); }
  CollectorProcess(const CollectorProcess&) = delete;
  CollectorProcess& operator=(const CollectorProcess&) = delete;

  void Stop() {
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      int status = 0;
      ::waitpid(_pid, &status, 0);
      _pid = -1;
    }
  }

  int Port = 0;
  std::string Database;

 private:
  pid_t _pid = -1;
};

// This process's resident memory in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Milliseconds at a share of the sorted times (0.5 the median, 1 the largest).
double At(std::vector<double> times, double share) {
  if (times.empty()) {
    return 0.0;
  }
  std::sort(times.begin(), times.end());
  const auto index = static_cast<std::size_t>(share * static_cast<double>(times.size() - 1));
  return times[index];
}

std::string Figures(const std::vector<double>& ms) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(3);
  out << "median " << At(ms, 0.5) << " ms, 99% " << At(ms, 0.99) << " ms, 99.9% " << At(ms, 0.999)
      << " ms, largest " << At(ms, 1.0) << " ms";
  return out.str();
}

class Host final : public Engine::Behaviour {};

// A count that a child process writes and its parent reads after the child is gone.
class SharedCount {
 public:
  SharedCount() {
    void* page = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
      throw std::runtime_error("cannot share a page with the sending process");
    }
    _count = new (page) std::atomic<std::size_t>(0);
  }
  ~SharedCount() { ::munmap(_count, sizeof(std::atomic<std::size_t>)); }
  SharedCount(const SharedCount&) = delete;
  SharedCount& operator=(const SharedCount&) = delete;
  std::atomic<std::size_t>& Value() { return *_count; }

 private:
  std::atomic<std::size_t>* _count = nullptr;
};

struct StreamFigures {
  std::size_t Sent = 0;
  std::size_t Posts = 0;
  std::size_t FailedPosts = 0;
  std::size_t LargestPost = 0;
  double Seconds = 0.0;
  std::vector<double> SendMs;
  std::vector<double> FrameMs;
  // The same frames in this thread's CPU time: a frame that took long on the wall clock while this
  // process was not running (the machine busy with others) is short here.
  std::vector<double> FrameCpuMs;
  std::vector<std::pair<double, double>> Memory;
  std::vector<std::string> Errors;
};

// The stream itself, on an engine of its own; `sent` follows the events sent so far.
StreamFigures Stream(const Options& options, const std::string& url, std::atomic<std::size_t>& sent) {
  // Real time: game time follows the steady clock, as on a device.
  Engine::Runtime runtime(Engine::RuntimeOptions{.ManualClock = false});
  Engine::LogCapture log;
  Engine::Net::Reachability::Force(true);
  // Made before the stream, as a game's session ping makes it at start: making it reads the certificate
  // store, some 15 ms that belong to no frame of the stream.
  Engine::Net::Network::Current();
  auto& host = Engine::GameObject::Create("Host").AddComponent<Host>();
  const ZNV::Kit::BaseKit::Devices::DeviceManagerImpl device("soak", "FR");
  EventSender sender(host, device);
  StreamFigures figures;
  sender.SetPostObserver([&figures](std::size_t events, const ZNV::Kit::EventKit::QueryResult& result) {
    ++figures.Posts;
    figures.LargestPost = std::max(figures.LargestPost, events);
    figures.FailedPosts += result.IsSuccess ? 0 : 1;
  });
  sender.Initialize(std::make_shared<ZNV::Kit::BaseKit::InstallationIdProvider>(), false, true,
                    "AttrDevKey000000000000", url,
                    "SoakAppKey000000000000000000000000000000000000000000000000000000", "0");

  const auto total = static_cast<std::size_t>(options.Rate * options.Seconds);
  const auto frame = std::chrono::microseconds(1'000'000 / 60);
  const Clock::time_point start = Clock::now();
  Clock::time_point nextFrame = start;
  double nextSample = 0.0;
  const auto seconds = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  // Every post ended: no send job, post or retry left.
  const auto settled = [&] {
    return sent == total && sender.PendingEvents().empty() && runtime.Routines().Count() == 0;
  };
  while (!settled() && seconds() < options.Seconds + options.SettleSeconds) {
    const double now = seconds();
    const auto due = std::min(total, static_cast<std::size_t>(now * options.Rate));
    const Clock::time_point sendStart = Clock::now();
    const double cpuStart = ThreadCpuMs();
    for (std::size_t next = sent; next < due; next = ++sent) {
      sender.SendEvent("soak", std::to_string(next));
    }
    const Clock::time_point tickStart = Clock::now();
    runtime.Tick();
    const Clock::time_point tickEnd = Clock::now();
    figures.FrameCpuMs.push_back(ThreadCpuMs() - cpuStart);
    figures.SendMs.push_back(std::chrono::duration<double, std::milli>(tickStart - sendStart).count());
    figures.FrameMs.push_back(std::chrono::duration<double, std::milli>(tickEnd - sendStart).count());
    if (now >= nextSample) {
      figures.Memory.emplace_back(now, ResidentMiB());
      nextSample += std::max(1.0, options.Seconds / 12.0);
    }
    nextFrame += frame;
    std::this_thread::sleep_until(nextFrame);
  }
  runtime.Quit();
  figures.Sent = sent;
  figures.Seconds = seconds();
  figures.Memory.emplace_back(figures.Seconds, ResidentMiB());
  figures.Errors = log.Lines(Engine::LogType::Error);
  return figures;
}

// How often the collector stored each value of the stream's events.
std::map<std::size_t, int> Stored(const std::string& database) {
  std::map<std::size_t, int> seen;
  Tools::EventCollector::CollectorStore store(database);
  for (const auto& event : store.Events()) {
    if (event.EventType == "soak") {
      ++seen[std::stoul(nlohmann::json::parse(event.Json).at("value").get<std::string>())];
    }
  }
  return seen;
}

// Sends from a child process, kills it at options.KillAt, and tells where its events are.
int KillRun(const Options& options, const std::string& url, CollectorProcess& collector) {
  SharedCount sent;
  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("cannot start the sending process");
  }
  if (child == 0) {
    try {
      Stream(options, url, sent.Value());
    } catch (...) {
      std::_Exit(1);
    }
    std::_Exit(0);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(options.KillAt));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  collector.Stop();
  const std::size_t total = sent.Value();
  const std::map<std::size_t, int> delivered = Stored(collector.Database);
  std::set<std::size_t> onDisk;
  for (const EventPtr& event : ZNV::Kit::EventKit::EventStorage().GetSavedEvents()) {
    const auto* value = std::get_if<std::string>(event->Find("value"));
    if (std::get<std::string>(*event->Find("event_type")) == "soak" && value != nullptr) {
      onDisk.insert(std::stoul(*value));
    }
  }
  std::size_t lost = 0;
  for (std::size_t i = 0; i < total; ++i) {
    lost += delivered.count(i) == 0 && onDisk.count(i) == 0 ? 1 : 0;
  }
  std::cout << "event_soak: killed with SIGKILL " << options.KillAt << " s into a stream of " << options.Rate
            << " events a second\n";
  std::cout << "  " << total << " events sent, " << delivered.size() << " at the collector, " << onDisk.size()
            << " in the storage file, " << lost << " lost (they were in memory only)\n";
  return 0;
}

int Soak(const Options& options) {
  RunDir dir;
  Engine::Application::Configure("com.tarnhollow.soak", "1.0.0", dir.Path / "data");
  CollectorProcess collector(options.Collector, dir.Path);
  const std::string url = "http://127.0.0.1:" + std::to_string(collector.Port) + "/ev";
  if (options.KillAt > 0.0) {
    return KillRun(options, url, collector);
  }
  std::atomic<std::size_t> sent{0};
  const StreamFigures figures = Stream(options, url, sent);
  collector.Stop();

  // What the collector stored: each of our values exactly once.
  const auto total = static_cast<std::size_t>(options.Rate * options.Seconds);
  const std::map<std::size_t, int> seen = Stored(collector.Database);
  std::size_t missing = 0;
  std::size_t twice = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const auto it = seen.find(i);
    missing += it == seen.end() ? 1 : 0;
    twice += it != seen.end() && it->second > 1 ? 1 : 0;
  }

  std::cout << "event_soak: " << figures.Sent << " events at " << options.Rate << " a second for "
            << options.Seconds << " s, settled after " << figures.Seconds << " s\n";
  std::cout << "  posts: " << figures.Posts << " (" << figures.FailedPosts << " failed), largest "
            << figures.LargestPost << " events\n";
  std::cout << "  collector: " << seen.size() << " distinct events stored, " << missing << " missing, "
            << twice << " more than once\n";
  std::cout << "  resident memory (MiB) at s:";
  for (const auto& [at, mib] : figures.Memory) {
    std::printf(" %.0f:%.1f", at, mib);
  }
  const auto slowest =
      std::max_element(figures.FrameMs.begin(), figures.FrameMs.end()) - figures.FrameMs.begin();
  std::cout << "\n  sending, a frame: " << Figures(figures.SendMs) << "\n";
  std::cout << "  whole frame (sending, routines, transfers): " << Figures(figures.FrameMs) << "\n";
  std::cout << "  whole frame in CPU time: " << Figures(figures.FrameCpuMs) << "\n";
  std::cout << "  the slowest frame is frame " << slowest << " of " << figures.FrameMs.size() << "\n";
  std::cout << "  error lines: " << figures.Errors.size() << "\n";
  for (const std::string& line : figures.Errors) {
    std::cout << "    " << line << "\n";
  }
  const bool exact = missing == 0 && twice == 0 && seen.size() == total;
  std::cout << (exact ? "every event arrived exactly once\n" : "NOT every event arrived exactly once\n");
  return exact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto status = Parse(argc, argv, options)) {
    return *status;
  }
  try {
    return Soak(options);
  } catch (const std::exception& e) {
    std::cerr << "event_soak: " << e.what() << "\n";
    return 1;
  }
}
