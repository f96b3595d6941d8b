/*
 * Captures a single HTTP request as raw bytes on a background thread. The constructor starts
 * listening and launches Serve, which reads the request, answers, waits for the client to close
 * and only then stores the bytes. Head joins that thread, so call it before Body, which reads the
 * stored bytes without waiting.
 */
#include "tests/support/RawCaptureServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace TestSupport {

RawCaptureServer::RawCaptureServer(std::string answer) : _answer(std::move(answer)) {
  _listen = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port was left at zero, so bind picks a free one and getsockname writes it back into
  // `address`.
  if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(_listen, 1) != 0 ||
      ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the raw capture server cannot listen");
  }
  _port = ntohs(address.sin_port);
  _thread = std::thread([this] { Serve(); });
}

RawCaptureServer::~RawCaptureServer() {
  ::shutdown(_listen, SHUT_RDWR);
  _thread.join();
  ::close(_listen);
}

std::string RawCaptureServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void RawCaptureServer::Serve() {
  pollfd waiting{_listen, POLLIN, 0};
  // If no client comes within ten seconds the thread ends and the captured bytes stay empty.
  if (::poll(&waiting, 1, 10000) <= 0) {
    _finished = true;
    return;
  }
  const int connection = ::accept(_listen, nullptr, nullptr);
  if (connection < 0) {
    _finished = true;
    return;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const auto end = bytes.find("\r\n\r\n");
    if (end != std::string::npos) {
      std::size_t contentLength = 0;
      const auto at = bytes.find("Content-Length: ");
      if (at != std::string::npos && at < end) {
        // The 16 skips "Content-Length: " itself. The `at < end` test ignores the same text inside
        // a body.
        contentLength = std::strtoul(bytes.c_str() + at + 16, nullptr, 10);
      }
      if (bytes.size() >= end + 4 + contentLength) {
        break;
      }
    }
    pollfd readable{connection, POLLIN, 0};
    if (::poll(&readable, 1, 10000) <= 0) {
      break;
    }
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  (void)::send(connection, _answer.data(), _answer.size(), MSG_NOSIGNAL);
  // An answer that promises more than it sends stays open: only the client may end it.
  for (;;) {
    pollfd readable{connection, POLLIN, 0};
    if (::poll(&readable, 1, 10000) <= 0 || ::recv(connection, buffer, sizeof buffer, 0) <= 0) {
      break;
    }
  }
  ::close(connection);
  _bytes = std::move(bytes);
  _finished = true;
}

std::string RawCaptureServer::Head() {
  _thread.join();
  // A joined thread cannot be joined again, so an empty one takes its place for the destructor or
  // a second Head call.
  _thread = std::thread([] {});
  const auto end = _bytes.find("\r\n\r\n");
  // Adding 2 keeps the line break of the last header.
  return end == std::string::npos ? _bytes : _bytes.substr(0, end + 2);
}

std::string RawCaptureServer::Body() {
  const auto end = _bytes.find("\r\n\r\n");
  return end == std::string::npos ? "" : _bytes.substr(end + 4);
}

}  // namespace TestSupport
