#pragma once
// The client of our backend service (servers/backend): requests with JSON
// bodies over libcurl's multi interface, advanced by poll() once per frame,
// every answer delivered there on the calling thread. Reads that fail for
// want of an answer (no connection, timeout, a server error) are retried with
// a growing delay; writes are never repeated. The session token lives in
// this object only, never in a file or the log. Once logged in, with a push
// handler set, the client keeps one long-poll request open and hands every
// message of the player's inbox to the handler, once.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/backend_errors.h"
#include "platform/web/web_client.h"

namespace platform::backend {

using Json = nlohmann::json;

struct BackendError {
  int code = kNoAnswer;  // ErrorCode; kNoAnswer when no answer came
  std::string message;
  Json details = Json::object();  // per field: {"Username": ["..."]}
  long httpStatus = 0;
  bool hasDetail(const std::string& field) const { return details.is_object() && details.contains(field); }
};

struct PushMessage {
  std::string id;
  std::string senderId;    // written by the server, not the sender
  std::string senderName;  // written by the server
  std::string title;
  std::string body;       // the sender's text, ": " and senderName
  std::int64_t sent = 0;  // unix seconds
};

// The backend's address: $BG_BACKEND_URL, else the local server that ./play
// starts, "http://127.0.0.1:8470".
std::string backendUrlFromEnvironment();

struct BackendConfig {
  std::string baseUrl = backendUrlFromEnvironment();
  long timeoutMs = 15000;
  int readAttempts = 4;          // first try and retries of a read
  long firstRetryDelayMs = 250;  // doubles with every retry
  long pushWaitMs = 25000;       // how long the server holds a long-poll
  long pushRetryMaxMs = 30000;   // longest pause after failed polls
};

class BackendClient {
 public:
  using Success = std::function<void(const Json& data)>;
  using Failure = std::function<void(const BackendError& error)>;
  using PushHandler = std::function<void(const PushMessage& message)>;

  explicit BackendClient(BackendConfig config);
  ~BackendClient();  // requests still running end without an answer
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // Advances every request, starts retries that are due and keeps the push
  // long-poll open; answers and push messages are delivered from here.
  void poll();

  // Any operation by its path below /v1/ ("friends/list"); read marks an
  // idempotent request that may be retried.
  void call(const std::string& operation, Json body, bool read, Success ok, Failure failed);

  // Logins: on success the session is kept for every later request.
  void loginWithDevice(const std::string& deviceId, bool createAccount, Success ok, Failure failed);
  void loginWithUsername(const std::string& username, const std::string& password, Success ok, Failure failed);
  bool isLoggedIn() const { return !token_.empty(); }
  const std::string& accountId() const { return accountId_; }
  // Drops the session and stops the long-poll (logout, account deleted).
  void forgetCredentials();

  // The account.
  void addUsernamePassword(const std::string& username, const std::string& email, const std::string& password,
                           Success ok, Failure failed);
  void setDisplayName(const std::string& name, Success ok, Failure failed);
  void setAvatarUrl(const std::string& url, Success ok, Failure failed);
  void accountInfoByDisplayName(const std::string& name, Success ok, Failure failed);
  void unlinkDevice(const std::string& deviceId, Success ok, Failure failed);
  void deleteOwnAccount(Success ok, Failure failed);
  void renewTicket(Success ok, Failure failed);
  // User data: the player's own (accountId empty) or another player's public keys.
  void getUserData(const std::string& accountId, const std::vector<std::string>& keys, Success ok, Failure failed);
  void updateUserData(const std::map<std::string, std::string>& values, bool isPublic, Success ok, Failure failed);
  // Statistics and leaderboards.
  void getStatistics(Success ok, Failure failed);
  void updateStatistics(const std::map<std::string, std::int32_t>& values, Success ok, Failure failed);
  void getLeaderboard(const std::string& statistic, int start, int count, Success ok, Failure failed);
  // Friends.
  void getFriends(Success ok, Failure failed);
  void addFriendById(const std::string& accountId, Success ok, Failure failed);
  void addFriendByDisplayName(const std::string& name, Success ok, Failure failed);
  void removeFriend(const std::string& accountId, Success ok, Failure failed);
  void setFriendTags(const std::string& accountId, const std::vector<std::string>& tags, Success ok, Failure failed);
  // Push.
  void registerPushToken(const std::string& token, Success ok, Failure failed);
  void sendPush(const std::string& recipientId, const std::string& title, const std::string& text, Success ok,
                Failure failed);
  // The push service's message callback; the long-poll runs while one is set
  // and a session exists.
  void setPushHandler(PushHandler handler);
  bool isPushPolling() const { return pollRequest_ != nullptr; }

  // Requests waiting for an answer or a retry (the long-poll not counted).
  std::size_t pendingCount() const;
  // False while the last request or push poll that ended got no answer from
  // the backend (no network, no server); true before the first.
  bool reachable() const { return reachable_; }

 private:
  struct Pending;
  using Clock = std::chrono::steady_clock;

  void send(const std::shared_ptr<Pending>& pending);
  void answered(const std::shared_ptr<Pending>& pending, const web::WebResponse& response);
  void pollPush();
  void pushAnswered(const web::WebResponse& response);
  web::WebOptions options(long timeoutMs) const;
  void keepSession(const Json& data);

  BackendConfig config_;
  web::WebClient web_;
  std::string token_;
  std::string accountId_;
  std::vector<std::shared_ptr<Pending>> inFlight_;
  std::vector<std::shared_ptr<Pending>> waiting_;  // retries not yet due
  PushHandler pushHandler_;
  std::shared_ptr<web::WebRequest> pollRequest_;
  Clock::time_point nextPollAt_{};
  long pollFailures_ = 0;
  bool reachable_ = true;
  std::vector<std::string> acks_;
  std::deque<std::string> delivered_;  // recent message ids, so none is handed over twice
};

// Reads an error answer (or its absence) into a BackendError.
BackendError errorOf(const web::WebResponse& response);

}  // namespace platform::backend
