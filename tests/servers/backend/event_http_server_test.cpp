// The event-driven HTTP server on a loopback port with a small handler: slow,
// oversized and malformed requests, keep-alive and pipelining, the address
// cap, and answers given later from another thread.
#include "servers/backend/event_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using backend::EventHttpServer;
using backend::HttpAnswer;
using backend::HttpLimits;
using backend::HttpReply;
using backend::HttpRequest;

namespace {

// A blocking loopback client that writes raw bytes and reads what comes back.
class RawClient {
 public:
  // The outcome of connect is kept in a member, because a fatal gtest assertion cannot be used in
  // a constructor.
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }
  bool connected() const { return connected_; }
  // MSG_NOSIGNAL turns a write to a connection the peer has closed into an error; without it
  // SIGPIPE would end the whole test program.
  void write(const std::string& text) { ASSERT_EQ(send(fd_, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size())); }
  // Reads until `count` whole answers have come, the peer closes, or the bound passes.
  std::string read(int count = 1, std::chrono::milliseconds bound = 20s) {
    const auto end = std::chrono::steady_clock::now() + bound;
    // The count covers the connection's whole life, since in_ is never emptied. After two answers,
    // read(3) waits for one more and returns the text of all three.
    while (answers() < count && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      // Waiting in steps of 100 ms lets the loop look at its deadline regularly even when nothing
      // arrives.
      if (poll(&p, 1, 100) <= 0) continue;
      char chunk[4096];
      const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
      // Zero is an orderly close and a negative result an error such as a reset; both count as
      // closed by the server.
      if (got <= 0) {
        closed_ = true;
        break;
      }
      in_.append(chunk, static_cast<std::size_t>(got));
    }
    return in_;
  }
  // True once the server has closed the connection (within the bound).
  bool closedByServer(std::chrono::milliseconds bound = 20s) {
    // A count of about a million answers is never reached here, so the read ends only at the close
    // or at the bound.
    read(1 << 20, bound);
    return closed_;
  }

 private:
  int answers() const {
    int n = 0;
    for (std::size_t at = in_.find("HTTP/1.1 "); at != std::string::npos; at = in_.find("HTTP/1.1 ", at + 1)) ++n;
    return n;
  }
  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  std::string in_;
};

// `extra` is pasted between header lines and must bring its own line end, as "Connection:
// close\r\n" does. The length is taken from the body, so an empty one sends Content-Length: 0.
std::string post(const std::string& path, const std::string& body, const std::string& extra = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: t\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// The server on its own thread; the handler echoes the path and body, and
// answers "/later" from another thread after a while.
class EventHttpServerTest : public ::testing::Test {
 protected:
  // Each test calls this with its own limits before it makes a client. Port 0 lets the system pick
  // a free port, and binding happens before the thread starts, so port_ is known once this
  // returns.
  void start(HttpLimits limits) {
    server_ = std::make_unique<EventHttpServer>(
        limits,
        [this](HttpRequest request, HttpReply reply) {
          if (request.path == "/later") {
            // The reply is copied into the helper thread, so it can still be called after the
            // handler has returned without answering.
            helpers_.emplace_back([reply] {
              std::this_thread::sleep_for(200ms);
              reply({200, "{\"later\":true}"});
            });
            return;
          }
          reply({200, "{\"path\":\"" + request.path + "\",\"body\":\"" + request.body + "\"}"});
        },
        [](int status) { return "{\"refused\":" + std::to_string(status) + "}"; });
    std::string error;
    port_ = server_->bind("127.0.0.1", 0, &error);
    ASSERT_GT(port_, 0) << error;
    loop_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    // The order matters: run() is stopped and its thread joined before helpers_ is walked, because
    // the handler appends to that vector. The server object itself outlives the helpers, which may
    // still call their replies.
    if (server_) server_->stop();
    if (loop_.joinable()) loop_.join();
    for (auto& helper : helpers_) helper.join();  // their late answers are dropped
  }
  // Short times make the timeout cases end quickly, and the byte limits lie below what the refusal
  // cases send: a header of 2000 letters against 1024, a body of 5000 against 2048.
  HttpLimits quick() {
    HttpLimits limits;
    limits.headerTime = 300ms;
    limits.bodyTime = 300ms;
    limits.idleTime = 300ms;
    limits.maxHeaderBytes = 1024;
    limits.maxBodyBytes = 2048;
    return limits;
  }

  std::unique_ptr<EventHttpServer> server_;
  std::thread loop_;
  std::vector<std::thread> helpers_;
  int port_ = 0;
};

TEST_F(EventHttpServerTest, SlowClientsAreCutOffWhileEveryOtherClientIsAnswered) {
  HttpLimits limits = quick();
  // Longer than the 300 ms default of quick(), so that the hundred unfinished headers are still
  // pending while the players are served.
  limits.headerTime = 2s;
  start(limits);
  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<RawClient>(port_));
    slow.back()->write("POST /x HTTP/1.1\r\nHost: t\r\n");  // a header that never ends
  }
  for (int i = 0; i < 20; ++i) {
    RawClient player(port_);
    player.write(post("/ok", "hello"));
    EXPECT_NE(player.read().find("\"body\":\"hello\""), std::string::npos) << "a player was not answered";
  }
  // The oldest connection is checked, as its time runs out first. Its 408 stays in the client's
  // buffer, so reading again after the close still finds it.
  EXPECT_TRUE(slow.front()->closedByServer());
  EXPECT_NE(slow.front()->read().find("HTTP/1.1 408"), std::string::npos) << slow.front()->read();
}

// One request and the status it must get. The status is kept as text because it is compared both
// with the status line and with the number in the JSON body; PrintTo makes gtest show the short
// name rather than raw bytes.
struct Refusal {
  const char* name;
  friend void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }
  std::string request;
  const char* status;
};

class EventHttpServerRefusals : public EventHttpServerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EventHttpServerRefusals, AnswerWithTheirStatusInTheRefusalBodyAndClose) {
  start(quick());
  RawClient client(port_);
  client.write(GetParam().request);
  const std::string answer = client.read();
  // "HTTP/1.1 " has nine characters and the status three, hence twelve.
  EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + GetParam().status) << answer;
  EXPECT_NE(answer.find(std::string("{\"refused\":") + GetParam().status + "}"), std::string::npos) << answer;
  EXPECT_TRUE(client.closedByServer());
}

// The last case announces ten body bytes and sends three, so it is answered only when the 300 ms
// for the body have passed. The others are refused for what their header says.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventHttpServerRefusals,
    ::testing::Values(Refusal{"header_too_large", "POST /x HTTP/1.1\r\nX: " + std::string(2000, 'a') + "\r\n\r\n", "431"},
                      Refusal{"body_too_large", "POST /x HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", "413"},
                      Refusal{"chunked_body", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "501"},
                      Refusal{"no_version", "POST /x\r\n\r\n", "400"},
                      Refusal{"unknown_version", "POST /x HTTP/2.0\r\n\r\n", "400"},
                      Refusal{"bad_length", "POST /x HTTP/1.1\r\nContent-Length: 12ab\r\n\r\n", "400"},
                      Refusal{"header_without_colon", "POST /x HTTP/1.1\r\nbroken\r\n\r\n", "400"},
                      Refusal{"body_never_finished", "POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", "408"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventHttpServerTest, KeptAliveConnectionsAnswerPipelinedRequestsInOrder) {
  start(quick());
  RawClient client(port_);
  // Both requests go out in one send, so the server has to split them by Content-Length and keep
  // the bytes of the second while it handles the first.
  client.write(post("/one", "1") + post("/two", "2"));
  std::string answers = client.read(2);
  const std::size_t one = answers.find("\"path\":\"/one\"");
  const std::size_t two = answers.find("\"path\":\"/two\"");
  ASSERT_NE(one, std::string::npos) << answers;
  ASSERT_NE(two, std::string::npos) << answers;
  EXPECT_LT(one, two);
  client.write(post("/three", "3"));
  EXPECT_NE(client.read(3).find("\"path\":\"/three\""), std::string::npos);
  EXPECT_TRUE(client.closedByServer()) << "an idle kept-alive connection stays open for ever";
}

TEST_F(EventHttpServerTest, ConnectionCloseAndHttp10EndTheConnectionAfterTheAnswer) {
  start(quick());
  RawClient closing(port_);
  closing.write(post("/x", "", "Connection: close\r\n"));
  EXPECT_NE(closing.read().find("Connection: close"), std::string::npos);
  EXPECT_TRUE(closing.closedByServer(1s));
  RawClient old(port_);
  // HTTP/1.0 closes by default, so this request needs no Connection header.
  old.write("POST /x HTTP/1.0\r\nContent-Length: 0\r\n\r\n");
  EXPECT_NE(old.read().find("HTTP/1.1 200"), std::string::npos);
  EXPECT_TRUE(old.closedByServer(1s));
}

TEST_F(EventHttpServerTest, AnAnswerFromAnotherThreadLaterReachesItsConnection) {
  start(quick());
  RawClient client(port_);
  // An interim 100 answer on its own would already satisfy read(1), 200 ms before the real one.
  // The request has no body to wait for, and the final answer is what must come back.
  client.write(post("/later", "", "Expect: 100-continue\r\n"));
  const std::string answer = client.read(1);
  EXPECT_NE(answer.find("{\"later\":true}"), std::string::npos) << answer;
}

TEST_F(EventHttpServerTest, AnAnswerForAClientThatLeftIsDroppedAndTheServerGoesOn) {
  start(quick());
  {
    RawClient leaving(port_);
    leaving.write(post("/later", ""));
  }  // gone before the answer
  // Twice the helper's delay, so the reply to the vanished client has been made before the next
  // client connects.
  std::this_thread::sleep_for(400ms);
  RawClient next(port_);
  next.write(post("/after", ""));
  EXPECT_NE(next.read().find("\"path\":\"/after\""), std::string::npos);
}

TEST_F(EventHttpServerTest, OneAddressOpensOnlyItsShareOfConnections) {
  HttpLimits limits = quick();
  limits.connectionsPerAddress = 3;
  // With the short times of quick() the held connections would be closed for idling, and their
  // places would be free before the fourth client comes.
  limits.idleTime = 20s;
  limits.headerTime = 20s;
  start(limits);
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawClient>(port_));
    held.back()->write(post("/held", ""));
    // Waiting for the answer proves that the server has accepted and counted this connection; a
    // finished connect alone would not.
    ASSERT_NE(held.back()->read().find("HTTP/1.1 200"), std::string::npos);
  }
  RawClient fourth(port_);
  // This client has sent nothing: the refusal comes on connecting, not in answer to a request.
  EXPECT_EQ(fourth.read().substr(0, 12), "HTTP/1.1 503");
  EXPECT_TRUE(fourth.closedByServer());
  held.pop_back();  // one leaves: its place is free again
  // The server learns of the close in its own time, so the test tries again every 50 ms; a refused
  // attempt gives up its connection at the end of its round.
  for (int attempt = 0; attempt < 100; ++attempt) {
    RawClient again(port_);
    again.write(post("/again", ""));
    if (again.read().find("HTTP/1.1 200") != std::string::npos) return;
    std::this_thread::sleep_for(50ms);
  }
  ADD_FAILURE() << "the freed place was never given again";
}

}  // namespace
