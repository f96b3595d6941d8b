// scripts/run over the programs of this build: its program names, the collector it starts, and the
// counts it reports.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/event_collector/CollectorStore.h"

using ::testing::HasSubstr;

namespace {

// A status of -1 means that there is no exit code: the pipe could not be made, or the script was
// ended by a signal.
struct ScriptRun {
  int Status = -1;
  std::string Output;
};

// A loopback socket bound to a free port; listening only when asked.
class PortHolder {
 public:
  // The port in the address is left at zero, so the system picks a free one on bind, and
  // getsockname reads back which it was.
  explicit PortHolder(bool listen) : _sock(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &length);
    Port = ntohs(address.sin_port);
    if (listen) {
      ::listen(_sock, 1);
    }
  }
  ~PortHolder() { Release(); }
  // Resetting the descriptor makes a second call harmless, so a test may release the port early
  // and the destructor still runs.
  void Release() {
    if (_sock >= 0) {
      ::close(_sock);
      _sock = -1;
    }
  }
  int Port = 0;

 private:
  int _sock;
};

class RunScriptTest : public ::testing::Test {
 protected:
  // Starts scripts/run in a process group of its own, as a terminal would; `onLine` sees each output line
  // as it comes.
  ScriptRun Run(const std::vector<std::string>& args, int port,
                const std::function<void(pid_t group, const std::string& line)>& onLine = {}) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
      return {};
    }
    const std::string script = std::string(TH_SCRIPTS_SOURCE_DIR) + "/scripts/run";
    std::vector<std::string> argv{"bash", script};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string portText = std::to_string(port);
    // Parent and child both set the group, so it exists whichever runs first and a callback can
    // signal it. The parent then closes its copy of the pipe's write end; otherwise the reading
    // loop below would never see the end of the output.
    const pid_t child = ::fork();
    if (child == 0) {
      ::setpgid(0, 0);
      ::dup2(pipeEnds[1], 1);
      ::dup2(pipeEnds[1], 2);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      ::setenv("TH_RUN_PREBUILT", TH_SCRIPTS_BUILD_DIR, 1);
      ::setenv("TH_RUN_COLLECTOR_PORT", portText.c_str(), 1);
      ::setenv("TH_RUN_STATE_DIR", State.Path().c_str(), 1);
      // execv wants a null-terminated array of mutable pointers. These point into argv, which
      // stays alive until the program is replaced; the exit with 127 is reached only if that
      // fails.
      std::vector<char*> raw;
      for (std::string& arg : argv) {
        raw.push_back(arg.data());
      }
      raw.push_back(nullptr);
      ::execv("/bin/bash", raw.data());
      ::_exit(127);
    }
    ::setpgid(child, child);
    ::close(pipeEnds[1]);
    ScriptRun run;
    std::FILE* output = ::fdopen(pipeEnds[0], "r");
    char buffer[4096];
    // Reading ends once each process holding the write end has closed it, the script's own
    // children included. A line longer than the buffer reaches the callback in pieces.
    while (std::fgets(buffer, sizeof buffer, output) != nullptr) {
      run.Output += buffer;
      if (onLine) {
        onLine(child, buffer);
      }
    }
    std::fclose(output);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // The script hands the program its collector's URL.
  std::vector<std::string> Sample(const std::string& seconds) const {
    return {"event_kit_sample", "--headless", "--data-dir", (State / "data").string(), "--iap", "--seconds", seconds};
  }

  // Parses the rest of the line after the marker. A missing marker gives a null value and
  // malformed JSON a discarded one, without throwing, so callers can test both with is_object. If
  // the line has no newline, the length is too large and substr cuts it at the end of the text.
  static nlohmann::json CountsIn(const std::string& output) {
    const std::string marker = "run: this run's collector counts: ";
    const auto at = output.find(marker);
    if (at == std::string::npos) {
      return nullptr;
    }
    const auto end = output.find('\n', at);
    return nlohmann::json::parse(output.substr(at + marker.size(), end - at - marker.size()), nullptr, false);
  }

  // Handed to the script as its state directory, so several runs within one test share the same
  // event store.
  TestSupport::TempDir State;
};

}  // namespace

TEST_F(RunScriptTest, RefusesAnUnknownProgramNamingTheKnownOnes) {
  const ScriptRun run = Run({"showcase", "--help"}, 1);
  EXPECT_EQ(run.Status, 2);
  EXPECT_THAT(run.Output, HasSubstr("unknown program 'showcase'; known programs: tarn_hollow engine_showcase "
                                    "event_kit_sample base_kit_example template_playground template_demo "
                                    "engine_smoke"));
}

TEST_F(RunScriptTest, ReportsACollectorThatCannotStartAndExitsWithFailure) {
  // The socket is bound but does not listen, which is enough for the collector's own bind to fail.
  // It has to outlive the run, so it is not released here.
  PortHolder taken(false);
  const ScriptRun run = Run({"event_kit_sample", "--help"}, taken.Port);
  EXPECT_EQ(run.Status, 1);
  EXPECT_THAT(run.Output,
              HasSubstr("run: the event collector did not start: event_collector: cannot listen on "
                        "127.0.0.1:" +
                        std::to_string(taken.Port) + ": Address already in use"));
  EXPECT_THAT(run.Output, ::testing::Not(HasSubstr("event collector on")));
}

TEST_F(RunScriptTest, CountsOnlyWhatArrivedDuringTheRun) {
  // Holding a port for a moment yields a number that the system considers free; it is released so
  // that the script's collector can bind it.
  PortHolder free(false);
  const int port = free.Port;
  free.Release();
  const ScriptRun first = Run(Sample("2"), port);
  const ScriptRun second = Run(Sample("2"), port);
  ASSERT_EQ(first.Status, 0) << first.Output;
  ASSERT_EQ(second.Status, 0) << second.Output;
  const nlohmann::json firstCounts = CountsIn(first.Output);
  const nlohmann::json secondCounts = CountsIn(second.Output);
  ASSERT_TRUE(firstCounts.is_object()) << first.Output;
  ASSERT_TRUE(secondCounts.is_object()) << second.Output;
  const Tools::EventCollector::CollectorStats all =
      Tools::EventCollector::CollectorStore((State / "events.sqlite").string()).Stats();
  EXPECT_GT(firstCounts.at("events").get<int>(), 0);
  EXPECT_GT(secondCounts.at("events").get<int>(), 0);
  // Both runs add to one database. If each sent 5 events, the store holds 10; a second run that
  // reported the store's total would make the sum 15.
  EXPECT_EQ(firstCounts.at("events").get<int>() + secondCounts.at("events").get<int>(), all.Events);
}

TEST_F(RunScriptTest, CtrlCStopsTheProgramAndStillPrintsTheCounts) {
  PortHolder free(false);
  const int port = free.Port;
  free.Release();
  bool interrupted = false;
  // Lines starting with "run:" come from the script itself, so the first other line shows that the
  // sample is up. The flag keeps the signal to a single one, and reading goes on afterwards, so
  // output printed during the shutdown is still collected.
  const ScriptRun run = Run(Sample("60"), port, [&](pid_t group, const std::string& line) {
    // The sample's first line comes once it runs; Ctrl+C goes to the whole foreground group.
    if (!interrupted && line.find("run: event collector on") == std::string::npos && line.find("run:") != 0) {
      interrupted = true;
      ::kill(-group, SIGINT);
    }
  });
  // Without this check, a sample that ran its 60 seconds undisturbed could also print the counts
  // and pass.
  EXPECT_TRUE(interrupted) << run.Output;
  EXPECT_TRUE(CountsIn(run.Output).is_object()) << run.Output;
  // This text would appear if something still tried to reach the collector after it had stopped.
  EXPECT_THAT(run.Output, ::testing::Not(HasSubstr("Connection refused")));
}
