/*
 * Sends real HTTPS requests to a local server whose certificate openssl makes for the test, and
 * checks that trust in that certificate decides whether the body arrives. The server comes first
 * in a test, because the port it was given goes into the URL; then the request is sent and frames
 * are stepped until it is done. The trust directory belongs to the current Network, so it is set
 * before the request that depends on it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/net/Network.h"
#include "engine/net/WebRequest.h"
#include "tests/support/NetworkTest.h"
#include "tests/support/TempDir.h"

namespace {

// An HTTPS server on 127.0.0.1 with a freshly made self-signed certificate.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    const std::string cert = CertificateFile().string();
    const std::string key = (_dir / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1"
        " -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    // The shell's exit status is zero only if openssl wrote the certificate. Otherwise no server
    // or thread exists and Port stays 0, so a test must check Made first.
    Made = std::system(command.c_str()) == 0;
    if (!Made) {
      return;
    }
    _server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    // One request a connection: curl keeps its connection open, and stopping would wait out the keep-alive.
    _server->set_keep_alive_max_count(1);
    _server->Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secret", "text/plain");
    });
    // Binding comes before the thread starts, so the port the system picked is known when the
    // constructor returns.
    Port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // The constructor returns with the server listening, so a test may send at once and the
    // destructor's stop meets a running server.
    while (!_server->is_running()) {
      std::this_thread::yield();
    }
  }
  // Stopping makes the listening call return, which lets the join end. Destroying a thread that is
  // still joinable would terminate the program.
  ~SelfSignedServer() {
    if (_server) {
      _server->stop();
      _thread.join();
    }
  }

  std::filesystem::path CertificateFile() const { return _dir / "cert.pem"; }

  bool Made = false;
  int Port = 0;

 private:
  TestSupport::TempDir _dir;
  std::unique_ptr<httplib::SSLServer> _server;
  std::thread _thread;
};

class TlsTest : public TestSupport::NetworkTest {};

TEST_F(TlsTest, AnUntrustedCertificateIsRefused) {
  SelfSignedServer server;
  ASSERT_TRUE(server.Made) << "openssl could not make a certificate";
  Engine::Net::WebRequest request("GET", "https://127.0.0.1:" + std::to_string(server.Port) + "/");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_TRUE(request.IsNetworkError());
  // The message has to name the certificate; a refused connection would be a network error too.
  EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
  EXPECT_EQ(request.ResponseText(), "");
}

// A directory of certificates named by their subject's hash, the way the system keeps its own, holding the
// server's certificate.
std::filesystem::path HashedDirectory(const SelfSignedServer& server, const TestSupport::TempDir& dir) {
  const std::string command = "cp " + server.CertificateFile().string() + " " +
                              (dir / "server.pem").string() + " && openssl rehash " + dir.Path().string() +
                              " >/dev/null 2>&1";
  // An empty path tells the caller that the copy or the hashing failed.
  return std::system(command.c_str()) == 0 ? dir.Path() : std::filesystem::path();
}

TEST_F(TlsTest, AServerWhoseCertificateIsInTheHashedDirectoryIsTrusted) {
  SelfSignedServer server;
  ASSERT_TRUE(server.Made) << "openssl could not make a certificate";
  TestSupport::TempDir trusted;
  const std::filesystem::path directory = HashedDirectory(server, trusted);
  ASSERT_FALSE(directory.empty()) << "openssl could not hash the directory";
  Engine::Net::Network::Current().SetCertificateDirectory(directory.string());
  Engine::Net::WebRequest request("GET", "https://127.0.0.1:" + std::to_string(server.Port) + "/");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  EXPECT_FALSE(request.IsNetworkError()) << request.Error();
  EXPECT_EQ(request.ResponseText(), "secret");
}

TEST_F(TlsTest, StartingTheNetworkReadsNoCertificatesTheFirstTransferFindsTheSystemDirectory) {
  Engine::Net::Network& network = Engine::Net::Network::Current();
  EXPECT_FALSE(network.Trust().Directory().has_value());
  SelfSignedServer server;
  ASSERT_TRUE(server.Made) << "openssl could not make a certificate";
  Engine::Net::WebRequest request("GET", "https://127.0.0.1:" + std::to_string(server.Port) + "/");
  request.Send();
  ASSERT_TRUE(StepUntil([&] { return request.IsDone(); }));
  // Only the search for the directory is checked here, not how the transfer ended.
  ASSERT_TRUE(network.Trust().Directory().has_value());
  EXPECT_TRUE(std::filesystem::is_directory(*network.Trust().Directory())) << *network.Trust().Directory();
}

}  // namespace
