// The client library against the real bg-backend program (and, for retries
// and timeouts, a small stand-in server that misbehaves on purpose).
#include "platform/backend/backend_client.h"
#include "platform/backend/push_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "servers/backend/backend_harness.h"

using namespace platform::backend;

namespace {

// Drives the callback-based clients from the test's own thread. A test starts a call, then polls
// until a callback has stored the result, so it can be written as a plain sequence of steps.
class Client : public backend_test::BackendTest {
 protected:
  BackendConfig config() const {
    BackendConfig c;
    c.baseUrl = "http://127.0.0.1:" + std::to_string(server.port());
    c.pushWaitMs = 2000;
    return c;
  }

  // Polls like a frame loop until done() holds (at most 10 s).
  bool frames(std::vector<BackendClient*> clients, const std::function<bool()>& done) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first poll, so something already done returns true
    // without polling. Running out of time returns false and records no failure here; that is left
    // to the caller.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      for (BackendClient* c : clients) c->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // One call to completion: the data, or the error.
  struct Outcome {
    // Tells a call that never ended from one that failed: in both ok is false, but only a failed
    // one has answered set.
    bool answered = false;
    bool ok = false;
    Json data;
    BackendError error;
    std::thread::id thread;
  };
  // Passes start the two callbacks, lets it begin one call, then polls this client alone until
  // either callback has filled the outcome. If ten seconds pass first, a test failure is recorded
  // and the outcome comes back with answered still false.
  Outcome run(BackendClient& client, const std::function<void(BackendClient::Success, BackendClient::Failure)>& start) {
    Outcome outcome;
    start(
        [&](const Json& data) {
          // The thread is noted inside the callback, so a test can prove that answers arrive on
          // the thread that polls.
          outcome = {true, true, data, {}, std::this_thread::get_id()};
        },
        [&](const BackendError& error) {
          outcome = {true, false, {}, error, std::this_thread::get_id()};
        });
    EXPECT_TRUE(frames({&client}, [&] { return outcome.answered; }));
    return outcome;
  }
};

TEST_F(Client, ALoginKeepsTheSessionForLaterRequestsAndAnswersOnTheCallingThread) {
  BackendClient client(config());
  EXPECT_FALSE(client.isLoggedIn());
  // Asked before any login, to show that the later kNotAuthenticated after forgetCredentials is
  // the same state again.
  const Outcome refused = run(client, [&](auto ok, auto failed) { client.getFriends(ok, failed); });
  EXPECT_EQ(refused.error.code, kNotAuthenticated);
  const Outcome login =
      run(client, [&](auto ok, auto failed) { client.loginWithDevice("client-device-1", true, ok, failed); });
  ASSERT_TRUE(login.ok) << login.error.message;
  EXPECT_EQ(login.thread, std::this_thread::get_id());
  EXPECT_TRUE(client.isLoggedIn());
  EXPECT_EQ(client.accountId(), login.data["accountId"]);
  const Outcome named = run(client, [&](auto ok, auto failed) { client.setDisplayName("Anna", ok, failed); });
  ASSERT_TRUE(named.ok);
  EXPECT_EQ(named.data["displayName"], "Anna");
  client.forgetCredentials();
  EXPECT_EQ(run(client, [&](auto ok, auto failed) { client.getFriends(ok, failed); }).error.code, kNotAuthenticated);
}

TEST_F(Client, ErrorsArriveWithTheirCodeMessageAndDetails) {
  backend_test::Api holder = player("Anna");
  holder.call("account/register", {{"username", "anna_x"}, {"email", "a@example.org"}, {"password", "pw-123456"}});
  BackendClient client(config());
  run(client, [&](auto ok, auto failed) { client.loginWithDevice("client-device-2", true, ok, failed); });
  // Differs from the name already taken only in its case, so the conflict shows that names are
  // compared without regard to case.
  const Outcome taken = run(client, [&](auto ok, auto failed) { client.setDisplayName("anna", ok, failed); });
  EXPECT_EQ(taken.error.code, kNameNotAvailable);
  EXPECT_EQ(taken.error.httpStatus, 409);
  const Outcome registered = run(client, [&](auto ok, auto failed) {
    // The email address is new and only the username collides, again in another case, so the
    // details have to name Username.
    client.addUsernamePassword("ANNA_X", "b@example.org", "pw-123456", ok, failed);
  });
  EXPECT_EQ(registered.error.code, kInvalidParams);
  EXPECT_TRUE(registered.error.hasDetail("Username"));
  EXPECT_FALSE(registered.error.message.empty());
}

TEST_F(Client, PushMessagesReachTheHandlerThroughTheLongPollOnce) {
  // Each client holds its own session, which lets both accounts act within one test.
  BackendClient sender(config()), receiver(config());
  run(sender, [&](auto ok, auto failed) { sender.loginWithDevice("client-sender", true, ok, failed); });
  run(sender, [&](auto ok, auto failed) { sender.setDisplayName("Sender", ok, failed); });
  run(receiver, [&](auto ok, auto failed) { receiver.loginWithDevice("client-receiver", true, ok, failed); });
  platform::MemoryStore store;
  PushService push(receiver, store);
  std::string token;
  push.requestToken([&](const std::string& t) { token = t; });
  // Uses the token at once, so requestToken has to have called back before it returned.
  ASSERT_TRUE(run(receiver, [&](auto ok, auto failed) { receiver.registerPushToken(token, ok, failed); }).ok);
  ASSERT_TRUE(run(sender, [&](auto ok, auto failed) { sender.addFriendById(receiver.accountId(), ok, failed); }).ok);
  std::vector<PushMessage> received;
  std::thread::id handlerThread;
  push.setMessageHandler([&](const PushMessage& message) {
    received.push_back(message);
    handlerThread = std::this_thread::get_id();
  });
  // Waits until the receiver's long poll is under way, so that the message is sent while a poll is
  // open.
  ASSERT_TRUE(frames({&receiver}, [&] { return receiver.isPushPolling(); }));
  // run polls only the sender, so the receiver's handler gets its turn in the frames call after
  // it.
  const Outcome sent = run(sender, [&](auto ok, auto failed) {
    sender.sendPush(receiver.accountId(), "Backgammon", "Play with me", ok, failed);
  });
  ASSERT_TRUE(sent.ok) << sent.error.message;
  ASSERT_TRUE(frames({&receiver}, [&] { return !received.empty(); }));
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  EXPECT_EQ(received[0].senderName, "Sender");
  EXPECT_EQ(received[0].senderId, sender.accountId());
  // The sender's display name is appended to the text that was sent: "Play with me" becomes "Play
  // with me: Sender".
  EXPECT_EQ(received[0].body, "Play with me: Sender");
  // Later polls acknowledge it: it never comes again.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  // The result is not needed: the condition is just that 2.5 s have passed, longer than the
  // pushWaitMs of 2000, while the receiver goes on polling and a repeated message would have time
  // to show up.
  frames({&receiver}, [&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(received.size(), 1u);
}

// A stand-in that fails the first requests with 503, then answers; it counts calls.
class FlakyServer {
 public:
  explicit FlakyServer(int failures) : failures_(failures) {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      // Counts each request, including those that fail or hang. The counter is atomic because the
      // handler runs on the server's threads while the test reads it from its own.
      const int n = ++calls_;
      if (request.path == "/v1/hang") {
        // Five times as long as the 300 ms the timeout test allows, so the client has to give up
        // first.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return;
      }
      if (n <= failures_) {
        response.status = 503;
        response.set_content(R"({"error":{"code":1500,"message":"busy","details":{}}})", "application/json");
        return;
      }
      response.set_content(R"({"data":{"fine":true}})", "application/json");
    });
    // Binding happens before the thread starts, so the port is known and url() is valid as soon as
    // the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FlakyServer() {
    // stop() makes listen_after_bind return, and only then can join() finish. Destroying a thread
    // that was not joined would end the program.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int calls() const { return calls_; }

 private:
  httplib::Server server_;
  int failures_;
  int port_ = 0;
  std::atomic<int> calls_{0};
  std::thread thread_;
};

TEST_F(Client, ReadsAreRetriedWithGrowingPausesAndWritesAreNot) {
  // Calls 1 and 2 get a 503 and call 3 succeeds, hence three calls for a single read.
  FlakyServer flaky(2);
  BackendConfig c;
  c.baseUrl = flaky.url();
  c.firstRetryDelayMs = 50;
  BackendClient client(c);
  const auto started = std::chrono::steady_clock::now();
  const Outcome read = run(client, [&](auto ok, auto failed) { client.getLeaderboard("wins", 0, 20, ok, failed); });
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(flaky.calls(), 3);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));  // 50 + 100
  // One failure is all a single retry would need to get past, so a failed write with one counted
  // call proves that there was no second try.
  FlakyServer again(1);
  c.baseUrl = again.url();
  BackendClient writer(c);
  const Outcome write = run(writer, [&](auto ok, auto failed) { writer.setAvatarUrl("01.png", ok, failed); });
  EXPECT_FALSE(write.ok);
  EXPECT_EQ(write.error.code, kInternalError);
  EXPECT_EQ(again.calls(), 1);
}

TEST_F(Client, ARequestWithoutAnAnswerEndsInATimeout) {
  // No 503 answers here: the path "hang" alone keeps the client waiting.
  FlakyServer flaky(0);
  BackendConfig c;
  c.baseUrl = flaky.url();
  c.timeoutMs = 300;
  BackendClient client(c);
  const Outcome outcome =
      run(client, [&](auto ok, auto failed) { client.call("hang", Json::object(), false, ok, failed); });
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.code, kNoAnswer);
  // The request that timed out must not stay in the client's list of open ones.
  EXPECT_EQ(client.pendingCount(), 0u);
}

}  // namespace
