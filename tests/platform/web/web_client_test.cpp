/*
 * Runs the web client against a local server with known routes and checks how each request ends.
 * Answers are delivered while the client is polled, so the tests poll through await, directly or
 * from a frame hook, and then look at the response, the callback counters or the captured log. A
 * failure arrives as a response with ok false and an error text. Later tests check what a failed
 * request writes to the log and which protocols a redirect may use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/headless_loop.h"
#include "platform/web/web_client.h"
#include "support/log_capture.h"
#include "test_http_server.h"

using namespace platform;
using namespace platform::web;

namespace {

class Web : public ::testing::Test {
 protected:
  // Polls like a frame loop until the request is answered (at most 5 s).
  WebResponse await(const std::shared_ptr<WebRequest>& request) {
    // A request that never ends makes the check below fail after 5 s and does not hang the test
    // run. The response is returned by value; tests that bind it to a const reference keep that
    // copy alive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->isDone()) << request->url();
    return request->response();
  }

  // Declared before the client and so destroyed after it: the server still exists while the client
  // drops its running transfers.
  TestHttpServer server;
  WebClient client;
};

struct Outcome {
  const char* path;
  bool ok;
  long status;
  const char* body;
  const char* errorPart;
};

void PrintTo(const Outcome& c, std::ostream* out) { *out << c.path; }

class WebOutcomes : public Web, public ::testing::WithParamInterface<Outcome> {};

TEST_P(WebOutcomes, AnswersComeWithStatusBodyOrError) {
  const Outcome& expected = GetParam();
  const WebResponse& response = await(client.get(server.url(expected.path)));
  EXPECT_EQ(response.ok, expected.ok);
  EXPECT_EQ(response.status, expected.status);
  EXPECT_EQ(response.body, expected.body);  // an error status never comes as a body
  EXPECT_NE(response.error.find(expected.errorPart), std::string::npos) << response.error;
}

// /missing and /fail send a body that must not reach the caller. /drop gets no HTTP answer and so
// has status 0, and /moved shows the response after the redirect. The names skip the slash, which
// a test name may not contain.
INSTANTIATE_TEST_SUITE_P(Server, WebOutcomes,
                         ::testing::Values(Outcome{"/ok", true, 200, "hello", ""},
                                           Outcome{"/missing", false, 404, "", "HTTP 404"},
                                           Outcome{"/fail", false, 500, "", "HTTP 500"},
                                           Outcome{"/drop", false, 0, "", "Empty reply"},
                                           Outcome{"/moved", true, 200, "hello", ""}),
                         [](const auto& info) { return std::string(info.param.path + 1); });

TEST_F(Web, ATimeoutIsReportedAsAnError) {
  WebOptions quick;
  quick.timeoutMs = 200;
  const auto started = std::chrono::steady_clock::now();
  const WebResponse& response = await(client.get(server.url("/hang"), {}, quick));
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error.find("imed out"), std::string::npos) << response.error;
  // The server holds /hang for up to 5 s, so an end before 3 s comes from the client's own limit
  // of 200 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(Web, ASlowBodyArrivesWhole) {
  const WebResponse& response = await(client.get(server.url("/slow")));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c'));
}

TEST_F(Web, ABodyOverTheLimitIsAnError) {
  WebOptions small;
  // Half of the 3000 bytes that /slow announces. The body must come back empty, not cut short at
  // the limit.
  small.maxBodyBytes = 1500;
  const WebResponse& response = await(client.get(server.url("/slow"), {}, small));
  EXPECT_FALSE(response.ok);
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(response.error, "Response body too large");
}

TEST_F(Web, OnlyHttpAndHttpsAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "http://bad host/"}) {
    const auto request = client.get(url);
    EXPECT_FALSE(request->isDone());  // answered in the next poll, like every request
    const WebResponse& response = await(request);
    EXPECT_FALSE(response.ok) << url;
    EXPECT_NE(response.error.find("Unsupported URL"), std::string::npos) << url;
  }
  const WebResponse& redirected = await(client.get(server.url("/ftp")));
  EXPECT_FALSE(redirected.ok);  // a redirect to another scheme is not followed
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(Web, AnswersArriveInTheFrameLoopOnTheMainThread) {
  Runtime runtime;
  runtime.addFrameHook([&] { client.poll(); });
  // A default id belongs to no running thread, so the comparison at the end also fails when the
  // callback never ran.
  std::thread::id answeredOn;
  std::uint64_t answeredInFrame = 0;
  bool routineSaw = false;
  struct Fetcher : Behaviour {};
  Fetcher& fetcher = runtime.createObject("Fetcher").addComponent<Fetcher>();
  // A coroutine lambda keeps its captures in the closure, not in the coroutine frame. The closure
  // must therefore be a named object that outlives the routine; with a temporary one the captures
  // would dangle once the routine resumes.
  auto fetch = [&]() -> Routine {
    const auto request = client.get(server.url("/ok"), [&](const WebResponse&) {
      answeredOn = std::this_thread::get_id();
      answeredInFrame = runtime.frameCount();
    });
    auto answered = [request] { return request->isDone(); };  // named: see routine.h
    co_await until(answered);
    routineSaw = request->response().body == "hello";
  };
  fetcher.startRoutine(fetch());
  HeadlessLoop loop(runtime);
  EXPECT_TRUE(loop.runUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return routineSaw;
      },
      2000));
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_GT(answeredInFrame, 0u);
}

TEST_F(Web, CancelledAndDroppedRequestsAnswerNothing) {
  int answers = 0;
  const auto request = client.get(server.url("/slow"), [&](const WebResponse&) { ++answers; });
  client.poll();
  client.cancel(request);
  EXPECT_EQ(client.activeCount(), 0u);
  for (int i = 0; i < 20; ++i) client.poll();
  EXPECT_EQ(answers, 0);
  {
    // The counter lives outside this block, so it can still be read, or wrongly raised, after the
    // client is destroyed.
    WebClient shortLived;
    shortLived.get(server.url("/hang"), [&](const WebResponse&) { ++answers; });
    shortLived.poll();
  }  // gone with a transfer running: no answer, no leak
  EXPECT_EQ(answers, 0);
}

}  // namespace

namespace {

// Two answers delivered in the same poll: the first one's owner goes away
// and takes the second owner with it, whose request is cancelled on the way.
TEST_F(Web, ACancelFromAnotherAnswerOfTheSamePollStopsItsAnswer) {
  struct Owner {
    WebClient& client;
    std::shared_ptr<WebRequest> request;
    int answers = 0;
    ~Owner() { client.cancel(request); }
  };
  std::unique_ptr<Owner> first(new Owner{client, nullptr});
  std::unique_ptr<Owner> second(new Owner{client, nullptr});
  int answered = 0;
  // Refused addresses are both answered at the next poll, in this order.
  first->request = client.get("ftp://127.0.0.1/a", [&, owner = first.get()](const WebResponse&) {
    ++owner->answers;
    ++answered;
    // Runs ~Owner in the middle of the client's delivery of answers and cancels the request whose
    // answer is due next.
    second.reset();
  });
  second->request = client.get("ftp://127.0.0.1/b", [&, owner = second.get()](const WebResponse&) {
    ++owner->answers;  // the owner is gone when the cancel did not take
    ++answered;
  });
  client.poll();
  // A second poll would reveal an answer that the cancel had only put off.
  client.poll();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(first->answers, 1);
  EXPECT_EQ(client.activeCount(), 0u);
}

struct LoggedUrl {
  const char* name;
  std::string path;    // after the server's address
  std::string logged;  // the URL as the log shows it, after the address
  std::vector<std::string> hidden;
};

void PrintTo(const LoggedUrl& c, std::ostream* out) { *out << c.name; }

class WebLogs : public Web, public ::testing::WithParamInterface<LoggedUrl> {};

TEST_P(WebLogs, AFailedRequestLogsNoCredentialsTokensOrControlCharacters) {
  const std::string address = server.url("");
  std::string url = address + GetParam().path;
  // Puts user info between "//" and the host; address stays without it, as the log line is
  // expected to show it.
  url.insert(url.find("//") + 2, "player:s3cret@");
  LogCapture log;
  await(client.get(url));
  ASSERT_EQ(log.lines.size(), 1u);
  const std::string& line = log.lines[0];
  EXPECT_NE(line.find("Web GET " + address + GetParam().logged + " failed"), std::string::npos) << line;
  for (const std::string& secret : GetParam().hidden) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  EXPECT_EQ(line.find("player"), std::string::npos) << line;
  EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

// All four requests fail, by a 404 or by a connection closed without an answer, because the test
// needs a failure to be logged. The 32-character path part with digits is replaced by ***, while
// the 24-character file name without digits stays readable.
INSTANTIATE_TEST_SUITE_P(
    Urls, WebLogs,
    ::testing::Values(LoggedUrl{"UserInfo", "/missing", "/missing", {}},
                      LoggedUrl{
                          "QueryAndFragment", "/missing?token=abc123#part", "/missing", {"abc123", "token", "part"}},
                      LoggedUrl{"TokenInThePath",
                                "/users/9f86d081884c7d659a2feaa0c55ad015/avatar",
                                "/users/***/avatar",
                                {"9f86d081884c7d659a2feaa0c55ad015"}},
                      LoggedUrl{"LongNameWithoutDigits", "/localizedtext_pt-BR.json", "/localizedtext_pt-BR.json", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Web, AnAddressWithControlCharactersIsLoggedWithoutThem) {
  LogCapture log;
  // A line break kept from the URL would start a line of its own in the log, and the escape
  // character could steer a terminal.
  await(client.get("http://127.0.0.1/\x1b[2Jgone\nW forged line"));
  ASSERT_EQ(log.lines.size(), 1u);
  // The cast matters where char is signed: bytes from 0x80 up would be negative and count as below
  // 0x20.
  EXPECT_TRUE(std::none_of(log.lines[0].begin(), log.lines[0].end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
}

TEST(WebRedirects, NeverLeadFromHttpsDownToHttp) {
  // The result is a comma-separated list of protocols, compared by its characters and not by
  // pointer. The scheme is recognised in capitals too, and a step up from http to https stays
  // allowed.
  EXPECT_STREQ(redirectProtocolsFor("https://example.org/a"), "https");
  EXPECT_STREQ(redirectProtocolsFor("HTTPS://example.org/a"), "https");
  EXPECT_STREQ(redirectProtocolsFor("http://example.org/a"), "http,https");
}

}  // namespace
