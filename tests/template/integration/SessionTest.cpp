/*
 * Checks where and how often a session pings, by counting the requests that reach a test server.
 * The fixture points the development and production URLs at different paths of that server before
 * a session is made. StartPing begins the pinging, and the engine has to be stepped before a
 * request can arrive.
 */
#include "template/core/Session.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/BuildSettings.h"
#include "kits/base_kit/utils/Precondition.h"
#include "tests/support/NetworkTest.h"
#include "tests/template/support/FakeDeviceManager.h"

namespace {

using ZNV::PrototypeTemplate::Session;

class Host final : public Engine::Behaviour {};

class SessionTest : public TestSupport::NetworkTest {
 protected:
  SessionTest() {
    Engine::BuildSettings::Override("SessionUrlDev", Server.Url("/dev/ping"));
    Engine::BuildSettings::Override("SessionUrlProd", Server.Url("/prod/ping"));
  }
  Host& Mono = Engine::GameObject::Create("Mono").AddComponent<Host>();
  // Sessions are given plain pointers to this, so it lives in the fixture and outlasts each
  // session made in a test.
  TemplateTests::FakeDeviceManager Device;
};

TEST_F(SessionTest, PingsTheEndpointThatFitsTheBuild) {
  struct Case {
    bool Development, Editor;
    const char* Path;
  };
  for (const Case& c : {Case{true, false, "/dev/ping"}, Case{false, true, "/dev/ping"},
                        Case{false, false, "/prod/ping"}, Case{true, true, "/dev/ping"}}) {
    Device.Development = c.Development;
    Device.Editor = c.Editor;
    // Three of the four cases share /dev/ping, so its count carries over from case to case and
    // only the increase tells whether this session pinged.
    const std::size_t before = Server.Count(c.Path);
    Session session(&Mono, &Device);
    session.StartPing();
    Steps(2);
    EXPECT_EQ(Server.Count(c.Path), before + 1) << c.Path;
  }
  EXPECT_EQ(Server.Count("/dev/ping") + Server.Count("/prod/ping"), 4u);
  EXPECT_EQ(Log.Count(Engine::LogType::Plain), 4u);
  EXPECT_TRUE(
      Log.Contains(Engine::LogType::Plain, "<color=#28CB29FF>[ZNV][Session] Session starts pinging</color>"));
}

TEST_F(SessionTest, KeepsPingingForAsLongAsItLives) {
  Session session(&Mono, &Device);
  session.StartPing();
  // One ping at the start and one every ten seconds give pings at about 0, 10 and 20 seconds,
  // hence 3.
  StepToTime(20.5);
  EXPECT_EQ(Server.Count("/dev/ping"), 3u);
  const auto pings = Server.Received("/dev/ping");
  EXPECT_EQ(pings[0].Header("X-Server-App-Key"), Engine::BuildSettings::Get("XAppID"));
  EXPECT_EQ(pings[0].Header("X-Device-Type"), "android");
}

TEST(SessionArgumentsTest, RefusesNullArguments) {
  using ZNV::Kit::BaseKit::Utils::PreconditionException;
  // This test has no fixture, so it needs a runtime of its own before it creates a game object.
  Engine::Runtime runtime;
  Host& mono = Engine::GameObject::Create("Mono").AddComponent<Host>();
  TemplateTests::FakeDeviceManager device;
  EXPECT_THROW(Session(nullptr, &device), PreconditionException);
  EXPECT_THROW(Session(&mono, nullptr), PreconditionException);
}

}  // namespace
