/*
 * Turns backend operations into asynchronous JSON posts with callbacks. The named operations build
 * a body and pass it to call(), which wraps it in a Pending; send() posts it, and answered()
 * either finishes it or parks it in waiting_ until poll() sends it again. The push long-poll runs
 * beside this with its own request, backoff and acknowledgements, but shares the token and the
 * reachable_ flag. Retries and push polls start only from poll(), so it has to be called
 * regularly.
 */
#include "platform/backend/backend_client.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/log.h"

namespace platform::backend {

// One operation across all its attempts. The body is kept as text, so a retry posts the same
// bytes, and the callbacks stay here until the final outcome.
struct BackendClient::Pending {
  std::string operation;
  std::string body;
  bool read = false;
  bool login = false;
  int attempts = 0;
  Clock::time_point dueAt{};
  Success ok;
  Failure failed;
  std::shared_ptr<web::WebRequest> request;
};

std::string backendUrlFromEnvironment() {
  const char* url = std::getenv("BG_BACKEND_URL");
  // A variable that is set but empty counts as unset.
  return url && *url ? std::string(url) : std::string("http://127.0.0.1:8470");
}

BackendError errorOf(const web::WebResponse& response) {
  BackendError error;
  error.httpStatus = response.status;
  // With exceptions turned off, unreadable text gives a discarded value that is no object, so it
  // takes the else branch below.
  const Json body = Json::parse(response.errorBody, nullptr, false);
  if (response.status > 0 && body.is_object() && body.contains("error") && body["error"].is_object()) {
    const Json& e = body["error"];
    // An error object without a code reads as kNoAnswer, which makes a read eligible for a retry.
    error.code = e.value("code", static_cast<int>(kNoAnswer));
    error.message = e.value("message", std::string());
    if (e.contains("details") && e["details"].is_object()) error.details = e["details"];
  } else {
    error.message = response.error.empty() ? "No answer from the backend" : response.error;
  }
  return error;
}

// Trailing slashes go because the request paths are appended with their own leading "/v1/".
BackendClient::BackendClient(BackendConfig config) : config_(std::move(config)) {
  while (!config_.baseUrl.empty() && config_.baseUrl.back() == '/') config_.baseUrl.pop_back();
}

BackendClient::~BackendClient() = default;

// Built anew for every send, so a retry carries the token held at that moment, not the one from
// when call() was made.
web::WebOptions BackendClient::options(long timeoutMs) const {
  web::WebOptions options;
  options.timeoutMs = timeoutMs;
  // Connecting gets at most 5 s, or the whole timeout if that is shorter.
  options.connectTimeoutMs = std::min(timeoutMs, 5000L);
  options.maxBodyBytes = 4u << 20;
  options.headers = {"Content-Type: application/json"};
  if (!token_.empty()) options.headers.push_back("Authorization: Bearer " + token_);
  return options;
}

void BackendClient::call(const std::string& operation, Json body, bool read, Success ok, Failure failed) {
  auto pending = std::make_shared<Pending>();
  pending->operation = operation;
  pending->body = body.dump();
  pending->read = read;
  // Logins are recognised by their path, so a login made directly through call() keeps its session
  // too.
  pending->login = operation.starts_with("login/");
  pending->ok = std::move(ok);
  pending->failed = std::move(failed);
  send(pending);
}

void BackendClient::send(const std::shared_ptr<Pending>& pending) {
  ++pending->attempts;
  // Pending holds the request, so the callback gets only a weak pointer back; a strong one could
  // keep both alive in a cycle. Until the answer, inFlight_ is the owner.
  std::weak_ptr<Pending> weak = pending;
  pending->request = web_.post(
      config_.baseUrl + "/v1/" + pending->operation, pending->body,
      [this, weak](const web::WebResponse& response) {
        if (auto p = weak.lock()) answered(p, response);
      },
      options(config_.timeoutMs));
  inFlight_.push_back(pending);
}

void BackendClient::answered(const std::shared_ptr<Pending>& pending, const web::WebResponse& response) {
  // Taken off the list before any callback runs, so pendingCount() no longer counts it there. The
  // caller's shared pointer keeps it alive for the rest of this method.
  std::erase(inFlight_, pending);
  // Any HTTP status proves that the server was reached, even a 500.
  reachable_ = response.status > 0;
  if (response.ok) {
    const Json body = Json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("data")) {
      // The session is stored before the success callback, so that callback can already make
      // authenticated calls.
      if (pending->login) keepSession(body["data"]);
      if (pending->ok) pending->ok(body["data"]);
      return;
    }
  }
  // A successful status with an unreadable body, or one without "data", is treated as no answer,
  // so a read is tried again.
  BackendError error =
      response.ok ? BackendError{kNoAnswer, "The backend's answer could not be read"} : errorOf(response);
  const bool noAnswer = error.code == kNoAnswer || error.code == kInternalError || error.httpStatus >= 500;
  if (pending->read && noAnswer && pending->attempts < config_.readAttempts) {
    // The delay doubles per attempt: with the defaults 250, 500 and 1000 ms after attempts 1, 2
    // and 3; the fourth failure goes to the caller.
    const long delay = config_.firstRetryDelayMs << (pending->attempts - 1);
    pending->dueAt = Clock::now() + std::chrono::milliseconds(delay);
    waiting_.push_back(pending);
    return;
  }
  // The session is dropped before the failure callback, which therefore sees isLoggedIn() as
  // false.
  if (error.code == kNotAuthenticated) forgetCredentials();
  if (pending->failed) pending->failed(error);
}

void BackendClient::keepSession(const Json& data) {
  // Without a string token the previous session stays untouched, though the login's success
  // callback still runs.
  if (!data.contains("sessionToken") || !data["sessionToken"].is_string()) return;
  token_ = data["sessionToken"];
  accountId_ = data.value("accountId", std::string());
  // A new session does not inherit the old backoff; the next poll() may open the long-poll at
  // once.
  pollFailures_ = 0;
  nextPollAt_ = Clock::now();
}

void BackendClient::forgetCredentials() {
  token_.clear();
  accountId_.clear();
  // The open poll was sent with the old token, and the collected acks belong to that session, so
  // neither may carry over to the next login. Ordinary requests in flight or waiting are not
  // cancelled.
  if (pollRequest_) web_.cancel(pollRequest_);
  pollRequest_.reset();
  acks_.clear();
}

std::size_t BackendClient::pendingCount() const { return inFlight_.size() + waiting_.size(); }

void BackendClient::poll() {
  const auto now = Clock::now();
  // Due retries leave waiting_ before any is sent, so nothing that send() sets off can disturb the
  // iteration.
  std::vector<std::shared_ptr<Pending>> due;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if ((*it)->dueAt <= now) {
      due.push_back(*it);
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& pending : due) send(pending);
  if (pushHandler_ && isLoggedIn() && !pollRequest_ && now >= nextPollAt_) pollPush();
  // Runs last, so requests started above are advanced in the same frame.
  web_.poll();
}

void BackendClient::setPushHandler(PushHandler handler) {
  pushHandler_ = std::move(handler);
  // Only clearing the handler ends the poll. Replacing it leaves the request open, and the new
  // handler receives its messages, because the handler is looked up at delivery.
  if (!pushHandler_ && pollRequest_) {
    web_.cancel(pollRequest_);
    pollRequest_.reset();
  }
}

void BackendClient::pollPush() {
  // The acks are sent but not cleared here; if this poll fails, the next one repeats them.
  const Json body = {{"ack", acks_}, {"waitMs", config_.pushWaitMs}};
  // The timeout is the server's holding time plus the normal one, 25000 + 15000 = 40000 ms by
  // default, so a quiet inbox does not look like a failure.
  pollRequest_ = web_.post(
      config_.baseUrl + "/v1/push/poll", body.dump(),
      [this](const web::WebResponse& response) { pushAnswered(response); },
      options(config_.pushWaitMs + config_.timeoutMs));
}

void BackendClient::pushAnswered(const web::WebResponse& response) {
  // Must be reset on every outcome, since poll() opens no new long-poll while this is set.
  pollRequest_.reset();
  reachable_ = response.status > 0;
  const Json body = response.ok ? Json::parse(response.body, nullptr, false) : Json();
  if (!body.is_object() || !body.contains("data") || !body["data"].contains("messages")) {
    const BackendError error = errorOf(response);
    if (error.code == kNotAuthenticated) {
      forgetCredentials();
      return;
    }
    ++pollFailures_;
    // Pauses grow 1, 2, 4, 8, 16 s and then stay at the default limit of 30 s. Capping the shift
    // at 5 keeps it in range however long the outage lasts.
    const long pause = std::min(config_.pushRetryMaxMs, 1000L << std::min(pollFailures_ - 1, 5L));
    nextPollAt_ = Clock::now() + std::chrono::milliseconds(pause);
    return;
  }
  pollFailures_ = 0;
  // This answer confirms that the acks sent with the poll arrived; they are cleared before the
  // loop collects those of the new batch.
  acks_.clear();
  const Json& data = body["data"];
  // The server can ask for a pause; without one the next poll() reopens the request.
  nextPollAt_ = Clock::now() + std::chrono::milliseconds(data.value("retryMs", 0L));
  for (const Json& item : data["messages"]) {
    if (!item.is_object()) continue;
    PushMessage message;
    message.id = item.value("id", std::string());
    message.senderId = item.value("senderId", std::string());
    message.senderName = item.value("senderName", std::string());
    message.title = item.value("title", std::string());
    message.body = item.value("body", std::string());
    message.sent = item.value("sent", std::int64_t{0});
    // Acknowledged before the duplicate check: a message that comes again because its ack was lost
    // needs a new ack, though the handler must not see it twice.
    acks_.push_back(message.id);
    if (std::find(delivered_.begin(), delivered_.end(), message.id) != delivered_.end()) continue;
    delivered_.push_back(message.id);
    // Bounds the memory to the latest 200 ids; a message repeated after that would be delivered
    // again.
    if (delivered_.size() > 200) delivered_.pop_front();
    log::write(log::Level::Info, "Push message from " + message.senderName);
    if (pushHandler_) pushHandler_(message);
  }
}

// --- Named operations ---------------------------------------------------------

void BackendClient::loginWithDevice(const std::string& deviceId, bool createAccount, Success ok, Failure failed) {
  call("login/device", {{"deviceId", deviceId}, {"createAccount", createAccount}}, false, std::move(ok),
       std::move(failed));
}

void BackendClient::loginWithUsername(const std::string& username, const std::string& password, Success ok,
                                      Failure failed) {
  call("login/password", {{"username", username}, {"password", password}}, false, std::move(ok), std::move(failed));
}

void BackendClient::addUsernamePassword(const std::string& username, const std::string& email,
                                        const std::string& password, Success ok, Failure failed) {
  call("account/register", {{"username", username}, {"email", email}, {"password", password}}, false, std::move(ok),
       std::move(failed));
}

void BackendClient::setDisplayName(const std::string& name, Success ok, Failure failed) {
  call("account/display-name", {{"displayName", name}}, false, std::move(ok), std::move(failed));
}

void BackendClient::setAvatarUrl(const std::string& url, Success ok, Failure failed) {
  call("account/avatar", {{"avatarUrl", url}}, false, std::move(ok), std::move(failed));
}

void BackendClient::accountInfoByDisplayName(const std::string& name, Success ok, Failure failed) {
  call("account/info", {{"displayName", name}}, true, std::move(ok), std::move(failed));
}

void BackendClient::unlinkDevice(const std::string& deviceId, Success ok, Failure failed) {
  call("account/unlink-device", {{"deviceId", deviceId}}, false, std::move(ok), std::move(failed));
}

void BackendClient::deleteOwnAccount(Success ok, Failure failed) {
  // An explicit object makes the body "{}"; a default Json would be sent as "null". Success does
  // not clear the token here, so ending the session is left to forgetCredentials().
  call("account/delete", Json::object(), false, std::move(ok), std::move(failed));
}

void BackendClient::renewTicket(Success ok, Failure failed) {
  call("account/ticket", Json::object(), true, std::move(ok), std::move(failed));
}

void BackendClient::getUserData(const std::string& accountId, const std::vector<std::string>& keys, Success ok,
                                Failure failed) {
  Json body = Json::object();
  // An empty id or key list is left out of the body, not sent as an empty value.
  if (!accountId.empty()) body["accountId"] = accountId;
  if (!keys.empty()) body["keys"] = keys;
  call("userdata/get", body, true, std::move(ok), std::move(failed));
}

void BackendClient::updateUserData(const std::map<std::string, std::string>& values, bool isPublic, Success ok,
                                   Failure failed) {
  call("userdata/update", {{"data", values}, {"permission", isPublic ? "Public" : "Private"}}, false, std::move(ok),
       std::move(failed));
}

void BackendClient::getStatistics(Success ok, Failure failed) {
  call("statistics/get", Json::object(), true, std::move(ok), std::move(failed));
}

void BackendClient::updateStatistics(const std::map<std::string, std::int32_t>& values, Success ok, Failure failed) {
  // Starting from an array keeps an empty map as "[]" rather than null.
  Json list = Json::array();
  for (const auto& [name, value] : values) list.push_back({{"name", name}, {"value", value}});
  call("statistics/update", {{"statistics", list}}, false, std::move(ok), std::move(failed));
}

void BackendClient::getLeaderboard(const std::string& statistic, int start, int count, Success ok, Failure failed) {
  call("leaderboard/get", {{"statistic", statistic}, {"start", start}, {"count", count}}, true, std::move(ok),
       std::move(failed));
}

void BackendClient::getFriends(Success ok, Failure failed) {
  call("friends/list", Json::object(), true, std::move(ok), std::move(failed));
}

void BackendClient::addFriendById(const std::string& accountId, Success ok, Failure failed) {
  call("friends/add", {{"accountId", accountId}}, false, std::move(ok), std::move(failed));
}

void BackendClient::addFriendByDisplayName(const std::string& name, Success ok, Failure failed) {
  call("friends/add", {{"displayName", name}}, false, std::move(ok), std::move(failed));
}

void BackendClient::removeFriend(const std::string& accountId, Success ok, Failure failed) {
  call("friends/remove", {{"accountId", accountId}}, false, std::move(ok), std::move(failed));
}

void BackendClient::setFriendTags(const std::string& accountId, const std::vector<std::string>& tags, Success ok,
                                  Failure failed) {
  call("friends/tags", {{"accountId", accountId}, {"tags", tags}}, false, std::move(ok), std::move(failed));
}

void BackendClient::registerPushToken(const std::string& token, Success ok, Failure failed) {
  call("push/register", {{"token", token}, {"platform", "android"}}, false, std::move(ok), std::move(failed));
}

void BackendClient::sendPush(const std::string& recipientId, const std::string& title, const std::string& text,
                             Success ok, Failure failed) {
  call("push/send", {{"recipientId", recipientId}, {"title", title}, {"text", text}}, false, std::move(ok),
       std::move(failed));
}

}  // namespace platform::backend
