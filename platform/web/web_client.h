#pragma once
// Web GETs and POSTs. Transfers advance in poll(), which the frame loop calls
// once per frame; every answer (status, body, error text) is delivered there,
// on the calling thread, never from another thread. Only http and https are
// fetched (redirects included for GETs, never from https down to http). An HTTP
// error status is an error, never a body; its text is kept apart in errorBody
// for services that explain their errors.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

struct WebResponse {
  bool ok = false;
  long status = 0;        // the HTTP status; 0 when no answer came
  std::string body;       // only when ok
  std::string error;      // why not ok: "HTTP 404", a transport error, a timeout
  std::string errorBody;  // the body that came with an HTTP error status
};

struct WebOptions {
  long timeoutMs = 30000;         // the whole transfer
  long connectTimeoutMs = 10000;  // the connection alone
  std::size_t maxBodyBytes = 32u << 20;
  std::vector<std::string> headers;  // extra request headers, "Name: value"
};

// One request; done once its answer has been delivered.
class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  const WebResponse& response() const { return response_; }

 private:
  friend class WebClient;
  std::string url_;
  bool done_ = false;
  bool cancelled_ = false;
  WebResponse response_;
};

// The schemes a redirect of url may lead to: never from https to http.
const char* redirectProtocolsFor(std::string_view url);

class WebClient {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  WebClient();
  ~WebClient();  // transfers still running are dropped without an answer
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a GET; the answer comes in a later poll() (also for a refused URL).
  std::shared_ptr<WebRequest> get(std::string url, Callback done = {}, WebOptions options = {});
  // Starts a POST of body (sent as given, with the options' headers); answered like get().
  std::shared_ptr<WebRequest> post(std::string url, std::string body, Callback done = {}, WebOptions options = {});
  // No answer is delivered after this, also when called from another answer of the same poll.
  void cancel(const std::shared_ptr<WebRequest>& request);
  void poll();
  // Sleeps until a transfer has news or timeoutMs pass (tools that drive
  // many requests; a frame loop never waits here).
  void wait(int timeoutMs);
  std::size_t activeCount() const;

 private:
  struct Transfer;
  std::shared_ptr<WebRequest> start(std::string url, const std::string* body, Callback done, WebOptions options);
  void finish(Transfer& transfer, WebResponse response);

  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::unique_ptr<Transfer>> refused_;  // answered at the next poll
};

}  // namespace platform::web
