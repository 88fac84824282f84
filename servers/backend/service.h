#pragma once
// The backend's operations: each takes the validated caller and the JSON
// body of one request and returns the answer's data, or throws ApiError.
// Thread-safe: the HTTP workers call it at once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/tickets/ticket.h"
#include "servers/backend/crypto.h"
#include "servers/backend/database.h"
#include "servers/backend/hashing_gate.h"
#include "servers/backend/push_notifier.h"
#include "servers/backend/rate_limiter.h"
#include "servers/backend/signing.h"

namespace backend {

using Json = nlohmann::json;

struct ServiceConfig {
  PasswordCost passwordCost = PasswordCost::Interactive;
  std::int64_t sessionSeconds = 24 * 3600;
  std::int64_t ticketSeconds = 10 * 60;
  int loginFailuresPerAccount = 10;  // in loginFailureWindowMs
  int loginFailuresPerAddress = 50;
  std::int64_t loginFailureWindowMs = 15 * 60 * 1000;
  int pushPerMinute = 20;       // messages one sender may send
  int pushPerRecipient = 20;    // messages one recipient may get per minute, from all senders together
  int accountsPerAddress = 20;  // new accounts one address may make in accountWindowMs (a burst of as many)
  std::int64_t accountWindowMs = 10 * 60 * 1000;
  int hashesAtOnce = 4;            // Argon2id runs at once (memory-bound)
  int hashQueue = 32;              // requests that may wait for one; more answer 1199 at once
  int eventBatchesPerMinute = 30;  // usage-event batches one account may send
  int maxWaitingPolls = 20000;     // long-poll requests parked at once (they hold no thread)
  std::string relayPublicKey;      // raw Ed25519 public key; empty: no match reports accepted
};

// Who sent a request: the session's account (empty before a login) and the
// peer address.
struct Caller {
  std::string accountId;
  std::string displayName;
  std::string address;
};

class Service {
 public:
  // ticketKey signs the relay tickets (platform/tickets) of logged-in players.
  Service(Database& database, const platform::tickets::SecretKey& ticketKey, ServiceConfig config);

  // Milliseconds since the epoch; tests of expiry replace it.
  std::function<std::int64_t()> nowMs;

  // The account of a bearer token, or ApiError 1074.
  Caller authenticate(const std::string& token, const std::string& address);

  // Logins (no session needed).
  Json loginWithDevice(const Caller& caller, const Json& body);
  Json loginWithPassword(const Caller& caller, const Json& body);
  // Account.
  Json addUsernamePassword(const Caller& caller, const Json& body);
  Json setDisplayName(const Caller& caller, const Json& body);
  Json setAvatarUrl(const Caller& caller, const Json& body);
  Json accountInfo(const Caller& caller, const Json& body);
  Json unlinkDevice(const Caller& caller, const Json& body);
  Json deleteAccount(const Caller& caller, const Json& body);
  Json renewTicket(const Caller& caller, const Json& body);
  // User data.
  Json getUserData(const Caller& caller, const Json& body);
  Json updateUserData(const Caller& caller, const Json& body);
  // Statistics and leaderboards.
  Json getStatistics(const Caller& caller, const Json& body);
  Json updateStatistics(const Caller& caller, const Json& body);
  Json getLeaderboard(const Caller& caller, const Json& body);
  Json reportMatch(const Caller& caller, const Json& body);
  // Friends.
  Json getFriends(const Caller& caller, const Json& body);
  Json addFriend(const Caller& caller, const Json& body);
  Json removeFriend(const Caller& caller, const Json& body);
  Json setFriendTags(const Caller& caller, const Json& body);
  // Push.
  Json registerPushToken(const Caller& caller, const Json& body);
  Json sendPush(const Caller& caller, const Json& body);
  // The inbox's long-poll, in steps the HTTP layer drives without holding a
  // thread while it waits: startPushPoll takes the acknowledged messages and
  // gives the wait asked for (ms); readPushInbox reads up to 50 messages and
  // the inbox counter read before them, to watch on pushNotifier().
  std::int64_t startPushPoll(const Caller& caller, const Json& body);
  Json readPushInbox(const Caller& caller, std::uint64_t& seen);
  PushNotifier& pushNotifier() { return notifier_; }
  // Usage events (service_events.cpp).
  Json recordEvents(const Caller& caller, const Json& body);

  // Releases waiting long-polls (shutdown).
  void stop() { notifier_.stop(); }
  Database& database() { return database_; }

 private:
  Json loginAnswer(Transaction& t, const std::string& accountId, bool created);
  // "ticket" and "ticketExpires" for the account; an empty ticket while it has no display name.
  Json ticketFor(const std::string& accountId, const std::string& displayName);
  std::string accountIdForName(Transaction& t, const std::string& displayName);
  Json statisticsOf(Transaction& t, const std::string& accountId);
  // Locks the account's row until the transaction ends, so that a count read
  // after it (friends, keys) cannot be passed by a concurrent request.
  static void lockAccount(Transaction& t, const std::string& accountId);
  // Keeps the accounts that the player's "blocks" list (a JSON list of
  // display names) names, by account id, so that renaming evades no block.
  void keepBlocks(Transaction& t, const std::string& accountId, const std::string& namesJson);
  std::int64_t periodOf(const std::string& statistic) const;

  Database& database_;
  platform::tickets::SecretKey ticketKey_;
  ServiceConfig config_;
  RateLimiter failuresPerAccount_;
  RateLimiter failuresPerAddress_;
  RateLimiter pushPerSender_;
  RateLimiter pushPerRecipient_;
  RateLimiter accountsPerAddress_;
  RateLimiter eventBatchesPerAccount_;
  PushNotifier notifier_;
  HashingGate hashing_;
};

// The statistic names the game books and reads.
bool isStatisticName(const std::string& name);

}  // namespace backend
