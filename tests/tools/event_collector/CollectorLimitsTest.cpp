// The collector against clients that do not play fair, on raw loopback sockets.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "tools/event_collector/CollectorServer.h"

using namespace Tools::EventCollector;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A client socket that writes whatever it is given.
class RawConnection {
 public:
  explicit RawConnection(int port) : _sock(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    _connected = ::connect(_sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    // Only a guard against a hanging test; no result depends on it.
    timeval guard{60, 0};
    ::setsockopt(_sock, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
  }
  ~RawConnection() { ::close(_sock); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return _connected; }
  int Socket() const { return _sock; }
  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
      // closed connection into an error; without it SIGPIPE would end the whole test program.
      const ssize_t n = ::send(_sock, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) {
        return false;
      }
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Everything until the server closes.
  std::string ReadToEnd() {
    std::string all;
    char buffer[4096];
    ssize_t n = 0;
    // Ends on 0, the server's orderly close, and also on an error or the receive timeout; what had
    // arrived by then is still returned.
    while ((n = ::recv(_sock, buffer, sizeof(buffer), 0)) > 0) {
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }
  // Not closed by the server and nothing sent by it.
  bool Waiting() {
    char byte = 0;
    // Does not block. A result of 0 means the server closed and 1 means it sent something, so only
    // "would block" counts as waiting. A byte that was there is consumed.
    const ssize_t n = ::recv(_sock, &byte, 1, MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  int _sock;
  bool _connected = false;
};

// A collector served from its own thread, with its log lines dropped. Members are built in the
// order they are declared: the store, the server that uses it, the bound port, and last the thread
// that listens. Moving _serving up would start it on a server that does not exist yet.
class RunningCollector {
 public:
  explicit RunningCollector(const HttpLimits& limits = {})
      : Server(
            Store, [](const std::string&) {}, limits),
        Port(Server.Bind(0)),
        _serving([this] { Server.Listen(); }) {}
  ~RunningCollector() {
    // Listen has to return before the join can finish, so Stop comes first.
    Server.Stop();
    _serving.join();
  }

  CollectorStore Store{":memory:"};
  CollectorServer Server;
  int Port;

 private:
  std::thread _serving;
};

// Ends after a header line, without the blank line that closes the head, so each test can add
// headers and must add the final line break itself. "Connection: close" makes the server close
// after its answer, which is what ReadToEnd waits for.
const std::string PostHead =
    "POST /ev HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n";

// One chunk in HTTP's chunked coding, with the size in hex: a single space becomes "1", a line
// break, the space and a line break, 6 bytes in all. Empty data would give size 0, which ends the
// body.
std::string Chunk(const std::string& data) {
  return fmt::format("{:x}\r\n{}\r\n", data.size(), data);
}

}  // namespace

TEST(CollectorLimits, RefusesOversizedRequestsWithTheirReason) {
  const std::string mebibyte(1024 * 1024, ' ');
  std::string chunkedOverLimit = PostHead + "Transfer-Encoding: chunked\r\n\r\n" + Chunk(R"({"events":[]})");
  // Nine mebibytes of spaces after a valid 13-byte document make 9437197 bytes. JSON allows
  // trailing whitespace, so the size is the only thing wrong with this body.
  for (int i = 0; i < 9; ++i) {
    chunkedOverLimit += Chunk(mebibyte);
  }
  chunkedOverLimit += "0\r\n\r\n";
  std::string manyHeaders = PostHead;
  // With the three in PostHead this makes 203 header lines, yet under 4 KiB of filler, so the line
  // count is exceeded and the byte limit is not.
  for (int i = 0; i < 200; ++i) {
    manyHeaders += fmt::format("X-Filler-{}: {}\r\n", i, i);
  }
  manyHeaders += "\r\n";
  // The reverse case: only four header lines, but one of them holds 71680 bytes.
  const std::string longHeader = PostHead + "X-Filler: " + std::string(70 * 1024, 'a') + "\r\n\r\n";
  // Has no line end at all, so the server must count bytes while the first line is still
  // incomplete.
  const std::string longRequestLine = "GET /" + std::string(70 * 1024, 'a');
  const struct {
    const char* Name;
    std::string Request;
    const char* StatusLine;
    const char* Reason;
  } cases[] = {
      {"chunked body", chunkedOverLimit, "HTTP/1.1 413", "the body is larger than 8388608 bytes"},
      {"header lines", manyHeaders, "HTTP/1.1 431", "the request has more than 100 header lines"},
      {"header bytes", longHeader, "HTTP/1.1 431", "the header block is larger than 65536 bytes"},
      {"request line", longRequestLine, "HTTP/1.1 431", "the header block is larger than 65536 bytes"},
  };
  RunningCollector collector;
  for (const auto& c : cases) {
    RawConnection connection(collector.Port);
    ASSERT_TRUE(connection.Connected()) << c.Name;
    // The result is ignored because the server may refuse and close before it has taken the whole
    // request.
    connection.Send(c.Request);
    const std::string answer = connection.ReadToEnd();
    EXPECT_THAT(answer, StartsWith(c.StatusLine)) << c.Name;
    EXPECT_THAT(answer, HasSubstr(c.Reason)) << c.Name;
  }
  EXPECT_TRUE(collector.Store.Events().empty());
}

TEST(CollectorLimits, StopsAnEndlessChunkedBodyOnTheWire) {
  RunningCollector collector;
  RawConnection connection(collector.Port);
  ASSERT_TRUE(connection.Connected());
  std::thread reader;
  std::string answer;
  // Reads while the main thread sends. If the server closes with unread bytes pending, the
  // connection can be reset, and an answer not yet read can be lost with it.
  reader = std::thread([&] { answer = connection.ReadToEnd(); });
  connection.Send(PostHead + "Transfer-Encoding: chunked\r\n\r\n");
  // One-byte chunks: the framing, not the body, reaches the limit.
  std::string chunk;
  // Each piece is 60000 bytes on the wire but only 10000 bytes of body. The wire limit of 12582912
  // is passed in about the 210th piece, when the body is near 2.1 million bytes and still far
  // below its own limit.
  for (int i = 0; i < 10'000; ++i) {
    chunk += Chunk(" ");
  }
  std::size_t sent = 0;
  // The server gives up at 12 MiB on the wire; a client that still sends at 64 MiB was not stopped.
  while (sent < 64u * 1024 * 1024 && connection.Send(chunk)) {
    sent += chunk.size();
  }
  reader.join();
  EXPECT_LT(sent, 64u * 1024 * 1024);
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 413"));
  EXPECT_THAT(answer, HasSubstr("the body takes more than 12582912 bytes on the wire"));
}

TEST(CollectorLimits, AnswersOthersWhileSlowClientsHoldTheirConnections) {
  HttpLimits patient;
  // Long enough that no slow client is timed out during the test, which would free whatever it
  // holds and hide a blocked server.
  patient.RequestTime = std::chrono::minutes(10);
  RunningCollector collector(patient);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<RawConnection>(collector.Port));
    ASSERT_TRUE(slow.back()->Connected());
    // The blank line that ends the head is left out, so the request stays unfinished.
    slow.back()->Send(PostHead + "Content-Length: 100\r\n");
  }
  httplib::Client client("127.0.0.1", collector.Port);
  // Shorter than the slow clients' ten minutes: an answer that had to wait for one of them to time
  // out would come too late.
  client.set_read_timeout(std::chrono::minutes(5));
  auto res = client.Get("/stats");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  for (const auto& connection : slow) {
    EXPECT_TRUE(connection->Waiting());
  }
}

TEST(CollectorLimits, GivesUpOnARequestThatTakesTooLongToArrive) {
  HttpLimits hasty;
  hasty.RequestTime = std::chrono::milliseconds(100);
  RunningCollector collector(hasty);
  // The three stop in the request line, in the headers and in the body, so the time limit is tried
  // at each stage of arrival.
  const std::string partial[] = {"POST /ev HT", PostHead + "Content-Length: 100\r\n",
                                 PostHead + "Content-Length: 100\r\n\r\n{\"events\":"};
  for (const std::string& bytes : partial) {
    RawConnection connection(collector.Port);
    ASSERT_TRUE(connection.Connected());
    connection.Send(bytes);
    const std::string answer = connection.ReadToEnd();
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 408")) << bytes;
    EXPECT_THAT(answer, HasSubstr("the request did not arrive within 100 ms")) << bytes;
  }
}

TEST(CollectorLimits, DoesNotShareItsPortWithASecondCollector) {
  RunningCollector first;
  ASSERT_GT(first.Port, 0);
  CollectorStore store(":memory:");
  CollectorServer second(store, [](const std::string&) {});
  // Sockets that both set SO_REUSEPORT can share one port, and clients would then be split between
  // two databases. The second bind has to fail instead.
  EXPECT_EQ(second.Bind(first.Port), -1);
  EXPECT_THAT(second.BindError(), HasSubstr("in use"));
}

TEST(CollectorLimits, IdleConnectionsBeyondAnyPoolDoNotDelayOthers) {
  HttpLimits patient;
  patient.IdleTime = std::chrono::minutes(10);
  RunningCollector collector(patient);
  std::vector<std::unique_ptr<RawConnection>> idle;
  // These connect and send nothing. If each one occupied a worker from a fixed pool, a pool of up
  // to 300 would have nobody left for the requests below.
  for (int i = 0; i < 300; ++i) {
    idle.push_back(std::make_unique<RawConnection>(collector.Port));
    ASSERT_TRUE(idle.back()->Connected());
  }
  httplib::Client client("127.0.0.1", collector.Port);
  // Far below the idle time: an answer that waits for an idle connection to give up never comes in time.
  client.set_read_timeout(std::chrono::seconds(30));
  // The httplib client does not keep connections alive unless told to, so each round arrives as a
  // new connection behind the idle ones.
  for (int i = 0; i < 5; ++i) {
    auto res = client.Get("/stats");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
  for (const auto& connection : idle) {
    EXPECT_TRUE(connection->Waiting());
  }
}

TEST(CollectorLimits, TellsAClientThatAsksToGoOnWithItsBody) {
  RunningCollector collector;
  RawConnection connection(collector.Port);
  ASSERT_TRUE(connection.Connected());
  const std::string body = R"({"events":[]})";
  connection.Send(PostHead +
                  "Expect: 100-continue\r\nX-APP-ID: a\r\nX-Device-Type: ios\r\nX-App-Version: 1\r\n"
                  "X-App-Key: a1B2u3O9z4W0l3L4j0W4g1R5p8U8a8H5o4K4c7S7h2U1y4B3p9K6f2J8i0J7j6W0\r\n"
                  "User-Agent: a-ios-1\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n");
  // Nothing more is sent until the go-ahead: a server that does not give it leaves this read waiting.
  char head[25] = {};
  // MSG_WAITALL gathers the 25 bytes even if they come in pieces. Reading exactly that many leaves
  // the final answer untouched, so ReadToEnd below starts at its status line.
  ASSERT_EQ(::recv(connection.Socket(), head, sizeof head, MSG_WAITALL), 25);
  EXPECT_EQ(std::string(head, sizeof head), "HTTP/1.1 100 Continue\r\n\r\n");
  connection.Send(body);
  EXPECT_THAT(connection.ReadToEnd(), StartsWith("HTTP/1.1 200"));
}
