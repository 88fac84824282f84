#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/headless_loop.h"
#include "platform/web/web_client.h"
#include "test_http_server.h"

using namespace platform;
using namespace platform::web;

namespace {

class Web : public ::testing::Test {
 protected:
  // Polls like a frame loop until the request is answered (at most 5 s).
  WebResponse await(const std::shared_ptr<WebRequest>& request) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(request->isDone()) << request->url();
    return request->response();
  }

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

class WebOutcomes : public Web, public ::testing::WithParamInterface<Outcome> {};

TEST_P(WebOutcomes, AnswersComeWithStatusBodyOrError) {
  const Outcome& expected = GetParam();
  const WebResponse& response = await(client.get(server.url(expected.path)));
  EXPECT_EQ(response.ok, expected.ok);
  EXPECT_EQ(response.status, expected.status);
  EXPECT_EQ(response.body, expected.body);  // an error status never comes as a body
  EXPECT_NE(response.error.find(expected.errorPart), std::string::npos) << response.error;
}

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
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(Web, ASlowBodyArrivesWhole) {
  const WebResponse& response = await(client.get(server.url("/slow")));
  ASSERT_TRUE(response.ok) << response.error;
  EXPECT_EQ(response.body, std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c'));
}

TEST_F(Web, ABodyOverTheLimitIsAnError) {
  WebOptions small;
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
  std::thread::id answeredOn;
  std::uint64_t answeredInFrame = 0;
  bool routineSaw = false;
  struct Fetcher : Behaviour {};
  Fetcher& fetcher = runtime.createObject("Fetcher").addComponent<Fetcher>();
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
    WebClient shortLived;
    shortLived.get(server.url("/hang"), [&](const WebResponse&) { ++answers; });
    shortLived.poll();
  }  // gone with a transfer running: no answer, no leak
  EXPECT_EQ(answers, 0);
}

}  // namespace
