/*
 * Runs a local HTTPS server whose certificate nobody has signed but itself and checks that a
 * request to it fails without delivering the body. A second test checks that the trusted
 * certificates are loaded as soon as the network module exists.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/net/Network.h"
#include "engine/net/TrustStore.h"
#include "engine/net/WebRequest.h"
#include "tests/support/NetworkTest.h"
#include "tests/support/TempDir.h"

namespace {

// An HTTPS server on 127.0.0.1 with a freshly made self-signed certificate.
class SelfSignedServer {
 public:
  SelfSignedServer() {
    const std::string cert = (_dir / "cert.pem").string();
    const std::string key = (_dir / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
        cert + " >/dev/null 2>&1";
    // Without a working openssl command the server stays unset; tests have to check Made before
    // they use Port.
    Made = std::system(command.c_str()) == 0;
    if (!Made) {
      return;
    }
    _server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    _server->Get("/", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes Port known to the caller, and the wait below keeps
    // requests from arriving before the server listens.
    Port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) {
      std::this_thread::yield();
    }
  }
  ~SelfSignedServer() {
    if (_server) {
      // Stopping has to come first, as it ends the listening call that join waits for.
      _server->stop();
      _thread.join();
    }
  }

  bool Made = false;
  int Port = 0;

 private:
  // Declared first and so destroyed last, after the server that was given its files.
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
  EXPECT_NE(request.Error().find("certificate"), std::string::npos) << request.Error();
  EXPECT_EQ(request.ResponseText(), "");
}

TEST_F(TlsTest, TheCertificatesAreReadWhenTheNetworkStartsNotByTheFirstConnection) {
  // A run makes its network before the first frame: curl's bundle is in memory before any transfer.
  Runtime->Module<Engine::Net::Network>();
  EXPECT_GT(Engine::Net::TrustStore::Certificates(), 0u);
}

}  // namespace
