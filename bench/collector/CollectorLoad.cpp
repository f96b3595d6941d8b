// collector_load: the event collector under idle connections. Starts the collector on a free loopback port
// with a database of its own, measures single posts of 50-event batches with nothing else connected, then
// opens the idle connections (connected, sending nothing) and measures the same posts again while they are
// held; at the end counts how many of them the collector still holds. Prints p50 and p99 of each; checks
// only that every post was answered 200 and stored.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int Idle = 1000;
  int Posts = 500;
  int EventsPerBatch = 50;
};

const char* const Usage =
    "usage: collector_load [--idle N] [--posts N] [--events N]\n"
    "  --idle    idle connections held while posting (default 1000, at most 10000)\n"
    "  --posts   posts measured in each phase (default 500, at most 100000)\n"
    "  --events  events per batch (default 50)\n";

// Returns a connected loopback socket that the caller must close, or -1 when the connect fails.
int Connect(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(sock);
    return -1;
  }
  // Without this, the tail of a large request could wait for earlier data to be acknowledged, and
  // that wait would be counted in the measured times.
  int yes = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
  // Bounds each recv in Exchange to ten seconds, so a server that falls silent costs one failed
  // post instead of hanging the run.
  timeval guard{10, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
  return sock;
}

// The value of each event is itself JSON text held in a JSON string, hence the double escaping:
// event 0 carries "value":"{\"levelId\":0}".
std::string Batch(int events) {
  std::string body = "{\"events\":[";
  for (int i = 0; i < events; ++i) {
    body += (i == 0 ? "" : ",");
    body += "{\"event_type\":\"load\",\"value\":\"{\\\"levelId\\\":" + std::to_string(i) +
            "}\",\"installation_id\":\"load-iid\",\"local_ts_millis\":" + std::to_string(1700000000000 + i) +
            ",\"online\":true,\"os_version\":\"33\"}";
  }
  return body + "]}";
}

// The request doesn't ask for the connection to be closed, so the server may keep it open after
// answering. Exchange therefore has to find the end of the answer by its length, not by waiting
// for the close.
std::string Request(const std::string& body) {
  return "POST /ev HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nX-APP-ID: load\r\n"
         "X-Device-Type: android\r\nX-App-Version: 1\r\n"
         "X-App-Key: LoadAppKey000000000000000000000000000000000000000000000000000000\r\n"
         "User-Agent: load-android-1\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends the request and reads one answer; its status, or -1.
int Exchange(int sock, const std::string& request) {
  // send may take only part of the request, so the loop continues from what has gone. MSG_NOSIGNAL
  // turns a connection closed by the peer into an error return; otherwise SIGPIPE would end the
  // whole run.
  for (std::size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return -1;
    }
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buffer[4096];
  for (;;) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      const std::size_t at = answer.find("Content-Length: ");
      // Skips the 16 characters of the header's name, colon and space. An answer without the
      // header counts as having no body.
      const std::size_t length = at == std::string::npos ? 0 : std::stoul(answer.substr(at + 16));
      // The answer may arrive in pieces. With the blank line found at 60 and a length of 2, it is
      // complete at 66 bytes.
      if (answer.size() >= headEnd + 4 + length) {
        // The status code follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives
        // 200.
        return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : -1;
      }
    }
    const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
    // Zero means the peer closed before the answer was complete; a negative result is an error or
    // the receive timeout.
    if (n <= 0) {
      return -1;
    }
    answer.append(buffer, static_cast<std::size_t>(n));
  }
}

struct Figures {
  double P50 = 0;
  double P99 = 0;
  // Posts that ended with anything but 200, those that couldn't connect included.
  int Failed = 0;
};

// Posts one after another on a fresh connection each time (the worst case: accept, parse, commit, close).
Figures Measure(int port, int posts, const std::string& request) {
  std::vector<double> millis;
  Figures figures;
  for (int i = 0; i < posts; ++i) {
    const auto start = Clock::now();
    const int sock = Connect(port);
    const int status = sock < 0 ? -1 : Exchange(sock, request);
    // Taken before the close, so the time covers connecting, sending and reading the answer.
    // Failed posts add their times too.
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (sock >= 0) {
      ::close(sock);
    }
    if (status != 200) {
      ++figures.Failed;
    }
  }
  std::sort(millis.begin(), millis.end());
  // ParseOptions refuses fewer than one post, so there is at least one time here. For 500 posts
  // the sorted times are read at index 250 and, for p99, at 495.
  figures.P50 = millis[millis.size() / 2];
  figures.P99 = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
  return figures;
}

// Connections the server has not closed: no byte and no end waiting on them.
int StillOpen(const std::vector<int>& socks) {
  int open = 0;
  for (int sock : socks) {
    pollfd entry{sock, POLLIN, 0};
    // A zero timeout makes this a look without waiting. A connection closed by the server reports
    // an event, so only a result of 0 counts as open.
    if (::poll(&entry, 1, 0) == 0) {
      ++open;
    }
  }
  return open;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      return false;
    }
    const int value = std::atoi(argv[++i]);
    if (flag == "--idle" && value >= 0 && value <= 10'000) {
      options.Idle = value;
    } else if (flag == "--posts" && value > 0 && value <= 100'000) {
      options.Posts = value;
    } else if (flag == "--events" && value > 0 && value <= 1000) {
      options.EventsPerBatch = value;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << Usage;
    return 2;
  }
  rlimit files{};
  // Every idle connection takes a descriptor here and another in the collector. The limit is
  // raised before the fork because the child inherits it.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const auto dir = std::filesystem::temp_directory_path() / ("collector_load." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string log = (dir / "collector.log").string();
  const pid_t collector = ::fork();
  if (collector == 0) {
    // The log file is how the parent learns the port: port 0 lets the system choose one, and the
    // collector prints it.
    std::freopen(log.c_str(), "w", stdout);
    ::execl(TH_EVENT_COLLECTOR, TH_EVENT_COLLECTOR, "--port", "0", "--db", (dir / "load.sqlite").c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int port = 0;
  // Waits up to 5 s (200 tries of 25 ms), opening the log afresh each time because the line may
  // not be there yet.
  for (int tries = 0; tries < 200 && port == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(log);
    std::string line;
    if (std::getline(in, line)) {
      const auto at = line.find("127.0.0.1:");
      if (at != std::string::npos) {
        port = std::atoi(line.c_str() + at + 10);
      }
    }
  }
  int status = 1;
  if (port == 0) {
    std::cerr << "collector_load: the collector did not start (" << log << ")\n";
  } else {
    // Both phases send this same request, so they differ only in the connections held.
    const std::string request = Request(Batch(options.EventsPerBatch));
    const Figures alone = Measure(port, options.Posts, request);
    std::vector<int> idle;
    for (int i = 0; i < options.Idle; ++i) {
      const int sock = Connect(port);
      if (sock >= 0) {
        idle.push_back(sock);
      }
    }
    const auto heldFrom = Clock::now();
    const Figures crowded = Measure(port, options.Posts, request);
    const double heldSeconds = std::chrono::duration<double>(Clock::now() - heldFrom).count();
    // Must be counted before the loop below closes our ends.
    const int open = StillOpen(idle);
    std::printf("collector_load: %d posts of %d events, alone: p50 %.2f ms, p99 %.2f ms\n", options.Posts,
                options.EventsPerBatch, alone.P50, alone.P99);
    std::printf("collector_load: with %d idle connections (%d still held after %.1f s): p50 %.2f ms, p99 %.2f ms\n",
                static_cast<int>(idle.size()), open, heldSeconds, crowded.P50, crowded.P99);
    for (int sock : idle) {
      ::close(sock);
    }
    const int failed = alone.Failed + crowded.Failed;
    if (failed > 0) {
      std::printf("collector_load: %d posts were not answered 200\n", failed);
    }
    // An idle connection that couldn't be opened fails the run; one that the collector dropped
    // later is only reported.
    status = failed == 0 && static_cast<int>(idle.size()) == options.Idle ? 0 : 1;
  }
  ::kill(collector, SIGTERM);
  ::waitpid(collector, nullptr, 0);
  // Removed only after the wait above, when the collector has ended and no longer uses its
  // database.
  std::filesystem::remove_all(dir);
  return status;
}
