// Logins, sessions, tickets and the account's own settings.
#include "servers/backend/display_names.h"
#include "servers/backend/periods.h"
#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;

namespace {

// Wall-clock time, because session expiry times are stored in the database in these milliseconds
// and compared again after a restart, which a monotonic clock would not allow.
std::int64_t systemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// User names: 3 to 20 letters, digits, "_", "-" or ".".
void checkUsername(const std::string& username) {
  // The bounds repeat those that addUsernamePassword gives to requireText, so a change has to
  // touch both places.
  if (!isPlainName(username, 3, 20, "_.-"))
    throw ApiError::invalidField("Username", "Username must have 3 to 20 letters, digits, '_', '-' or '.'");
}

void checkEmail(const std::string& email) {
  // name@domain.tld: one "@", something before it, a dot inside the domain, no spaces.
  const std::size_t at = email.find('@');
  const bool formed = at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos &&
                      email.find(' ') == std::string::npos && email.find('.', at + 2) != std::string::npos &&
                      email.back() != '.';
  if (email.size() > 254 || !formed || hasControlCharacter(email))
    throw ApiError::invalidField("Email", "Email address is not valid");
}

// Display names: 3 to 20 characters, normalised, nothing invisible, not blank.
DisplayName checkDisplayName(const Json& body) {
  const auto found = body.find("displayName");
  // get_ref below throws on a value of another type, so a missing field and a value that is no
  // text are both answered here with the service's own error.
  if (found == body.end() || !found->is_string())
    throw ApiError(kInvalidDisplayName, "displayName is required", {{"DisplayName", {"required"}}});
  std::string reason;
  std::optional<DisplayName> name = readDisplayName(found->get_ref<const std::string&>(), &reason);
  if (!name)
    throw ApiError(kInvalidDisplayName, "Display name must have 3 to 20 characters",
                   {{"DisplayName", {"3 to 20 characters, no control characters", reason}}});
  return *name;
}

}  // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// config_ must be declared ahead of the limiters, the notifier and the hashing gate that read it.
// They have to read config_ and not the parameter, which has been moved from.
Service::Service(Database& database, const platform::tickets::SecretKey& ticketKey, ServiceConfig config)
    : nowMs(systemNowMs),
      database_(database),
      ticketKey_(ticketKey),
      config_(std::move(config)),
      failuresPerAccount_(config_.loginFailuresPerAccount, config_.loginFailureWindowMs),
      failuresPerAddress_(config_.loginFailuresPerAddress, config_.loginFailureWindowMs),
      pushPerSender_(config_.pushPerMinute, 60'000),
      pushPerRecipient_(config_.pushPerRecipient, 60'000),
      accountsPerAddress_(config_.accountsPerAddress, config_.accountWindowMs),
      eventBatchesPerAccount_(config_.eventBatchesPerMinute, 60'000),
      notifier_(config_.maxWaitingPolls),
      hashing_(config_.hashesAtOnce, config_.hashQueue) {}

// Turns a session token into the Caller whose accountId methods such as setDisplayName rely on.
// The sessions table is searched by the token's hash, made the same way as in loginAnswer. The
// query also filters deleted accounts, so a left-over session of one gives no caller.
Caller Service::authenticate(const std::string& token, const std::string& address) {
  // Text of another length is refused before it costs a hash and a query.
  if (token.size() != 64) throw ApiError(kNotAuthenticated, "Not authenticated");
  Caller caller;
  caller.address = address;
  std::int64_t expires = 0;
  database_.transact(
      [&](Transaction& t) {
        const Rows rows = t.run(
            "SELECT s.account_id, s.expires, a.display_name FROM sessions s JOIN accounts a ON a.id = s.account_id"
            " WHERE s.token_hash = $1 AND a.deleted = 0",
            {hashForStorage(token)});
        // This leaves only the lambda. accountId then stays empty, and the test after the
        // transaction turns that into the error.
        if (rows.empty()) return;
        caller.accountId = rows[0][0].text;
        expires = rows[0][1].number();
        caller.displayName = rows[0][2].text;
      },
      false);
  if (caller.accountId.empty()) throw ApiError(kNotAuthenticated, "Not authenticated");
  // A session that expires in this very millisecond is already over, which matches the "expires <=
  // $2" with which loginAnswer clears old rows.
  if (expires <= nowMs()) throw ApiError(kNotAuthenticated, "Session expired");
  return caller;
}

// Writes the id back unchanged, just for the lock. It must run before the reads that the lock is
// meant to protect, as it does ahead of checkFree in addUsernamePassword and ahead of the key
// count in updateUserData.
void Service::lockAccount(Transaction& t, const std::string& accountId) {
  // Both engines read this the same way; PostgreSQL holds the row lock to the end.
  t.run("UPDATE accounts SET id = id WHERE id = $1", {accountId});
}

Json Service::statisticsOf(Transaction& t, const std::string& accountId) {
  Json list = Json::array();
  for (const Row& row :
       t.run("SELECT name, stat_value, period FROM statistics WHERE account_id = $1 ORDER BY name", {accountId})) {
    // Old rows are not rewritten when a week or month ends; they are read as 0 until the next
    // booking. Suppose PointsWeekly holds 12 under period 7: while periodOf gives 7 the value is
    // 12, once it gives 8 the value is 0.
    const std::int64_t value = row[2].number() == periodOf(row[0].text) ? row[1].number() : 0;
    list.push_back({{"name", row[0].text}, {"value", value}});
  }
  return list;
}

// Opens a new session and gathers what the client gets at login, for both login methods. It needs
// a writing transaction, and the account row must already exist in it, because account[0] is read
// directly; loginWithDevice therefore inserts the account first.
Json Service::loginAnswer(Transaction& t, const std::string& accountId, bool created) {
  const Rows account =
      t.run("SELECT display_name, avatar_url, username, email, created FROM accounts WHERE id = $1", {accountId});
  const std::string token = newToken();
  const std::int64_t now = nowMs();
  // Milliseconds in the database, seconds in the answer: with sessionSeconds at 3600 the session
  // ends 3,600,000 ms after now, and the answer divides by 1000 again.
  const std::int64_t expires = now + config_.sessionSeconds * 1000;
  // Clears this account's expired sessions only. Running ones stay, so a login on one device does
  // not end the session on another.
  t.run("DELETE FROM sessions WHERE account_id = $1 AND expires <= $2", {accountId, now});
  // The row gets the hash, so the plain token cannot be read back later; the client has to keep
  // the one in this answer.
  t.run("INSERT INTO sessions (token_hash, account_id, expires) VALUES ($1, $2, $3)",
        {hashForStorage(token), accountId, expires});
  Json userData = Json::object();
  for (const Row& row :
       t.run("SELECT data_key, data_value, public_read FROM user_data WHERE account_id = $1", {accountId}))
    userData[row[0].text] = {{"value", row[1].text}, {"permission", row[2].number() ? "Public" : "Private"}};
  const std::string& displayName = account[0][0].text;
  Json answer = {
      {"accountId", accountId},
      {"sessionToken", token},
      {"sessionExpires", expires / 1000},
      {"newlyCreated", created},
      {"profile", {{"displayName", displayName}, {"avatarUrl", account[0][1].text}}},
      {"accountInfo",
       {{"username", account[0][2].text}, {"email", account[0][3].text}, {"created", account[0][4].number() / 1000}}},
      {"statistics", statisticsOf(t, accountId)},
      {"userData", userData}};
  // Merges ticket and ticketExpires into the top level of the answer. An account without a display
  // name gets the empty pair and still logs in.
  answer.update(ticketFor(accountId, displayName));
  return answer;
}

Json Service::ticketFor(const std::string& accountId, const std::string& displayName) {
  // The relay shows the display name in rooms: no ticket before there is one.
  if (displayName.empty()) return {{"ticket", ""}, {"ticketExpires", 0}};
  // Whole seconds, unlike the stored session expiry: nowMs() of 1,700,000,000,999 and
  // ticketSeconds of 600 give 1,700,000,600.
  const std::int64_t expires = nowMs() / 1000 + config_.ticketSeconds;
  const std::string ticket = platform::tickets::sign({accountId, displayName, expires}, ticketKey_);
  // An empty text means that signing failed. Passed on, it would look to the client like the
  // answer for an account without a display name.
  if (ticket.empty()) throw ApiError(kInternalError, "The ticket could not be signed");
  return {{"ticket", ticket}, {"ticketExpires", expires}};
}

Json Service::loginWithDevice(const Caller& caller, const Json& body) {
  const std::string deviceId = requireText(body, "deviceId", 8, 128);
  // A request without this field may create an account. A client that only wants to find an
  // existing one sends false and gets kAccountNotFound if there is none.
  const bool create = body.value("createAccount", true);
  Json answer;
  database_.transact(
      [&](Transaction& t) {
        // unlinkDevice must build the same "device:" text, or it would not find this row. The
        // prefix also keeps a device id from sharing its hash input with a session token of equal
        // text.
        const std::string deviceHash = hashForStorage("device:" + deviceId);
        const Rows found = t.run("SELECT account_id FROM device_logins WHERE device_hash = $1", {deviceHash});
        if (!found.empty()) {
          answer = loginAnswer(t, found[0][0].text, false);
          return;
        }
        if (!create) throw ApiError(kAccountNotFound, "No account for this device");
        // The quota is charged after the lookup, so logins from known devices do not use it up.
        if (!accountsPerAddress_.take(caller.address, nowMs()))
          throw ApiError(kTooManyRequests, "Too many new accounts from this address; try again later");
        const std::string id = newId();
        t.run("INSERT INTO accounts (id, created) VALUES ($1, $2)", {id, nowMs()});
        t.run("INSERT INTO device_logins (device_hash, account_id) VALUES ($1, $2)", {deviceHash, id});
        answer = loginAnswer(t, id, true);
      },
      true);
  return answer;
}

// Reads the stored hash in one transaction, compares the password outside of it and opens the
// session in a second one, so the costly hashing does not hold a transaction open. Failures are
// counted per account and per address.
Json Service::loginWithPassword(const Caller& caller, const Json& body) {
  const std::string username = requireText(body, "username", 1, 64);
  const std::string password = requireText(body, "password", 1, 128);
  // Spellings that nameKey maps to one key share one failure count, and the account is looked up
  // by that same key. The prefixes keep names and addresses apart where the hashing gate gets
  // both.
  const std::string accountKey = "account:" + nameKey(username);
  const std::string addressKey = "address:" + caller.address;
  const std::int64_t now = nowMs();
  auto tooMany = [] { return ApiError(kTooManyRequests, "Too many failed logins; try again later"); };
  if (!failuresPerAccount_.allowed(accountKey, now) || !failuresPerAddress_.allowed(addressKey, now)) throw tooMany();
  std::string accountId, hash;
  bool deleted = false;
  database_.transact(
      [&](Transaction& t) {
        const Rows rows =
            t.run("SELECT id, password_hash, deleted FROM accounts WHERE username_key = $1", {nameKey(username)});
        if (rows.empty()) return;
        accountId = rows[0][0].text;
        hash = rows[0][1].text;
        deleted = rows[0][2].number() != 0;
      },
      false);
  if (accountId.empty()) {
    // An unknown name has no account to count against, so the address alone is charged; trying
    // many names from one address still reaches a limit.
    failuresPerAddress_.record(addressKey, now);
    throw ApiError(kAccountNotFound, "User not found");
  }
  // Must come before the comparison, as deleteAccount leaves password_hash empty.
  if (deleted) throw ApiError(kAccountDeleted, "The account has been deleted");
  // The attempt counts as failed before the hash, so that concurrent
  // attempts cannot all pass the check; a match takes it back.
  if (!failuresPerAccount_.take(accountKey, now)) throw tooMany();
  if (!failuresPerAddress_.take(addressKey, now)) {
    failuresPerAccount_.giveBack(accountKey);
    throw tooMany();
  }
  bool matches = false;
  try {
    // The permit lasts to the end of the try block, so it covers the comparison and is gone before
    // the session is written. If this line or the next throws, no password was judged, and the
    // handler returns both places.
    const HashingGate::Permit permit = hashing_.enter({accountKey, addressKey});
    matches = verifyPassword(password, hash);
  } catch (...) {
    failuresPerAccount_.giveBack(accountKey);
    failuresPerAddress_.giveBack(addressKey);
    throw;
  }
  // Leaves without giveBack, which is what makes a wrong password count for both account and
  // address.
  if (!matches) throw ApiError(kInvalidUsernameOrPassword, "Invalid username or password");
  failuresPerAccount_.giveBack(accountKey);
  failuresPerAddress_.giveBack(addressKey);
  Json answer;
  database_.transact([&](Transaction& t) { answer = loginAnswer(t, accountId, false); }, true);
  return answer;
}

Json Service::addUsernamePassword(const Caller& caller, const Json& body) {
  const std::string username = requireText(body, "username", 3, 20);
  const std::string email = requireText(body, "email", 3, 254);
  const std::string password = requireText(body, "password", 6, 100);
  checkUsername(username);
  checkEmail(email);
  // The refusals that need no hash come before it, and again in the write
  // (another request may have taken the name meanwhile).
  auto checkFree = [&](Transaction& t) {
    const Rows own = t.run("SELECT username FROM accounts WHERE id = $1", {caller.accountId});
    if (own.empty()) throw ApiError(kAccountNotFound, "Account not found");
    if (!own[0][0].text.empty()) throw ApiError(kAccountAlreadyRegistered, "The account already has a user name");
    // Compared by key, not by text. A deleted account keeps its username_key and still blocks the
    // name, while its email_key is NULL and matches nothing.
    if (!t.run("SELECT id FROM accounts WHERE username_key = $1", {nameKey(username)}).empty())
      throw ApiError::invalidField("Username", "User name not available");
    if (!t.run("SELECT id FROM accounts WHERE email_key = $1", {nameKey(email)}).empty())
      throw ApiError::invalidField("Email", "Email address not available");
  };
  database_.transact(checkFree, false);
  std::string hash;
  {
    // The block ends the permit before the transaction, so that waiting for the row lock does not
    // occupy a hashing place.
    const HashingGate::Permit permit = hashing_.enter({"account:" + caller.accountId, "address:" + caller.address});
    hash = hashPassword(password, config_.passwordCost);
  }
  if (hash.empty()) throw ApiError(kInternalError, "Password could not be hashed");
  try {
    database_.transact(
        [&](Transaction& t) {
          lockAccount(t, caller.accountId);  // a concurrent registration of the account waits, then sees it
          checkFree(t);
          t.run(
              "UPDATE accounts SET username = $1, username_key = $2, email = $3, email_key = $4, password_hash = $5"
              " WHERE id = $6",
              {username, nameKey(username), email, nameKey(email), hash, caller.accountId});
        },
        true);
  } catch (const DatabaseError& e) {
    if (!e.conflict) throw;
    throw ApiError::invalidField("Username", "User name not available");  // lost a race for the same name
  }
  return {{"username", username}};
}

Json Service::setDisplayName(const Caller& caller, const Json& body) {
  const DisplayName name = checkDisplayName(body);
  try {
    database_.transact(
        [&](Transaction& t) {
          const Rows holder = t.run("SELECT id FROM accounts WHERE name_key = $1", {name.key});
          // The caller may already hold this key, for instance when sending the same name again;
          // that is no clash.
          if (!holder.empty() && holder[0][0].text != caller.accountId)
            throw ApiError(kNameNotAvailable, "Name not available");
          t.run("UPDATE accounts SET display_name = $1, name_key = $2 WHERE id = $3",
                {name.text, name.key, caller.accountId});
        },
        true);
  } catch (const DatabaseError& e) {
    // The lookup cannot see a name that another request is just storing. The database then reports
    // a conflict, which gets the same answer as a name found above.
    if (!e.conflict) throw;
    throw ApiError(kNameNotAvailable, "Name not available");
  }
  return {{"displayName", name.text}};
}

Json Service::setAvatarUrl(const Caller& caller, const Json& body) {
  const std::string url = requireText(body, "avatarUrl", 0, 256);
  if (hasControlCharacter(url)) throw ApiError::invalidField("avatarUrl", "avatarUrl holds control characters");
  // Empty removes the picture, a plain name ("avatar_07.png") is one of the
  // game's own; any other address is fetched by every client that shows it.
  const bool ownPicture = isPlainName(url, 0, 64, "._-");
  const bool secure = url.starts_with("https://") && url.size() > 8 && url.find(' ') == std::string::npos;
  if (!ownPicture && !secure) throw ApiError::invalidField("avatarUrl", "avatarUrl must be an https address");
  database_.transact(
      [&](Transaction& t) {
        t.run("UPDATE accounts SET avatar_url = $1 WHERE id = $2", {url, caller.accountId});
      },
      true);
  return Json::object();
}

// Gives an empty text when no account holds the name; keepBlocks drops such entries.
std::string Service::accountIdForName(Transaction& t, const std::string& displayName) {
  const Rows rows = t.run("SELECT id FROM accounts WHERE name_key = $1 AND deleted = 0", {displayNameKey(displayName)});
  return rows.empty() ? std::string() : rows[0][0].text;
}

Json Service::accountInfo(const Caller&, const Json& body) {
  const std::string name = optionalText(body, "displayName", 1, 20);
  const std::string id = optionalText(body, "accountId", 1, 32);
  // Exactly one of the two must be given: both missing and both present make the sides equal.
  if (name.empty() == id.empty()) throw ApiError::invalidField("displayName", "Give displayName or accountId");
  Json answer;
  database_.transact(
      [&](Transaction& t) {
        // One query serves both lookups; the "<> ''" guards keep the half that was not asked for
        // from matching. User name and email are left out, since the request may concern somebody
        // else's account.
        const Rows rows = t.run(
            "SELECT id, display_name, avatar_url, created FROM accounts WHERE deleted = 0 AND "
            "((name_key = $1 AND $1 <> '') OR (id = $2 AND $2 <> ''))",
            {displayNameKey(name), id});
        if (rows.empty()) throw ApiError(kAccountNotFound, "Account not found");
        answer = {{"accountId", rows[0][0].text},
                  {"displayName", rows[0][1].text},
                  {"avatarUrl", rows[0][2].text},
                  {"created", rows[0][3].number() / 1000}};
      },
      false);
  return answer;
}

Json Service::unlinkDevice(const Caller& caller, const Json& body) {
  const std::string deviceId = requireText(body, "deviceId", 8, 128);
  database_.transact(
      [&](Transaction& t) {
        const std::string deviceHash = hashForStorage("device:" + deviceId);
        const Rows rows = t.run("SELECT account_id FROM device_logins WHERE device_hash = $1", {deviceHash});
        // An unknown device and one linked to another account get the same answer, so the caller
        // does not learn that somebody else uses it.
        if (rows.empty() || rows[0][0].text != caller.accountId)
          throw ApiError(kAccountNotFound, "This device is not linked to the account");
        t.run("DELETE FROM device_logins WHERE device_hash = $1", {deviceHash});
      },
      true);
  return Json::object();
}

// The account row itself stays, because loginWithPassword must still find it by username_key.
// name_key and email_key become NULL, which equals nothing in SQL, so the display name and the
// email address can be taken again.
Json Service::deleteAccount(const Caller& caller, const Json&) {
  // Only the caller's own account: the request names no other.
  database_.transact(
      [&](Transaction& t) {
        const Params own{caller.accountId};
        // Friends and blocks go in both directions, so that no other player's rows point at the
        // account. Removing the sessions logs out its devices.
        for (const char* sql :
             {"DELETE FROM sessions WHERE account_id = $1", "DELETE FROM device_logins WHERE account_id = $1",
              "DELETE FROM user_data WHERE account_id = $1", "DELETE FROM statistics WHERE account_id = $1",
              "DELETE FROM friends WHERE account_id = $1 OR friend_id = $1",
              "DELETE FROM push_tokens WHERE account_id = $1", "DELETE FROM inbox WHERE account_id = $1",
              "DELETE FROM blocked_accounts WHERE account_id = $1 OR blocked_id = $1"})
          t.run(sql, own);
        // The user name stays reserved so that its login answers "deleted".
        t.run(
            "UPDATE accounts SET deleted = 1, display_name = '', name_key = NULL, avatar_url = '', email = '',"
            " email_key = NULL, password_hash = '' WHERE id = $1",
            own);
      },
      true);
  return Json::object();
}

Json Service::renewTicket(const Caller& caller, const Json&) {
  // ticketFor would answer an empty ticket here, which suits a login but not a request made just
  // for the ticket.
  if (caller.displayName.empty())
    throw ApiError(kInvalidDisplayName, "A relay ticket needs a display name", {{"DisplayName", {"required"}}});
  return ticketFor(caller.accountId, caller.displayName);
}

}  // namespace backend
