// User data, statistics, leaderboards and the relay's match reports.
#include <algorithm>
#include <map>
#include <set>

#include "servers/backend/periods.h"
#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;

namespace {

// Limits the keys asked for in getUserData as well as those written in updateUserData, whose error
// text repeats the number.
constexpr std::size_t kMaxKeysPerRequest = 20;
// Signed, since it is compared with the 64-bit count from the database.
constexpr std::int64_t kMaxKeysPerAccount = 100;
// The list of display names a player ignores: always private.
constexpr const char* kBlocksKey = "blocks";
// Bytes, not characters: 5000 times "é" in UTF-8 already fills it.
constexpr std::size_t kMaxValueBytes = 10000;

void checkDataKey(const std::string& key) {
  if (!isPlainName(key, 1, 64, "_.-"))
    throw ApiError::invalidField("Keys", "Keys have 1 to 64 letters, digits, '_', '-' or '.'");
}

}  // namespace

// Names are case-sensitive. The set has to include those that reportMatch books, or getLeaderboard
// would refuse a statistic that has rows.
bool isStatisticName(const std::string& name) {
  static const std::set<std::string> names = {"wins",          "losses",       "ties",
                                              "PointsAlltime", "PointsWeekly", "PointsMonthly"};
  return names.count(name) > 0;
}

// Gives the number stored beside a value to tell which week or month it belongs to. For the other
// statistics it is 0 at booking and at reading alike, so they match and the value runs on.
std::int64_t Service::periodOf(const std::string& statistic) const {
  if (statistic == "PointsWeekly") return weekPeriod(nowMs());
  if (statistic == "PointsMonthly") return monthPeriod(nowMs());
  return 0;
}

// Rebuilds the blocked_accounts rows from the list in the "blocks" value. It belongs in the
// transaction that stores or removes that value, so that text and rows change together.
void Service::keepBlocks(Transaction& t, const std::string& accountId, const std::string& namesJson) {
  // A name the list held before keeps the account it named then (a renamed
  // player stays blocked); a new name is looked up now; the rest goes.
  const Json names = Json::parse(namesJson, nullptr, false);
  // Has to be read before the DELETE, which removes the record of the account an old name meant.
  std::map<std::string, std::string> before;  // name when blocked -> account
  for (const Row& row :
       t.run("SELECT blocked_name, blocked_id FROM blocked_accounts WHERE account_id = $1", {accountId}))
    before[row[0].text] = row[1].text;
  t.run("DELETE FROM blocked_accounts WHERE account_id = $1", {accountId});
  // Text that is no JSON gives a discarded value instead of an exception, and that is no array
  // either. The old rows are gone by now, so the list ends empty.
  if (!names.is_array()) return;
  std::set<std::string> kept;
  for (const auto& entry : names) {
    if (!entry.is_string() || kept.size() >= 200) continue;
    const std::string& name = entry.get_ref<const std::string&>();
    auto found = before.find(name);
    const std::string id = found != before.end() ? found->second : accountIdForName(t, name);
    // Skips unknown names, the player's own account and accounts already kept. If "Ann" was
    // blocked as A1 and A1 is now called "Bea", the list ["Ann", "Bea"] gives A1 twice; the second
    // insert into kept fails and one row is written.
    if (id.empty() || id == accountId || !kept.insert(id).second) continue;
    t.run("INSERT INTO blocked_accounts (account_id, blocked_id, blocked_name) VALUES ($1, $2, $3)",
          {accountId, id, name});
  }
}

// Reads the caller's data, or another account's if accountId names one. Keys that do not exist or
// that the caller may not see are left out without an error.
Json Service::getUserData(const Caller& caller, const Json& body) {
  const std::string target = optionalText(body, "accountId", 1, 32, caller.accountId);
  const std::vector<std::string> keys = optionalTextList(body, "keys", kMaxKeysPerRequest, 64);
  const bool own = target == caller.accountId;
  Json data = Json::object();
  database_.transact(
      [&](Transaction& t) {
        if (!own && t.run("SELECT id FROM accounts WHERE id = $1 AND deleted = 0", {target}).empty())
          throw ApiError(kAccountNotFound, "Account not found");
        // Another player's data: only what they made public.
        const Rows rows = t.run(
            "SELECT data_key, data_value, public_read FROM user_data WHERE account_id = $1 AND (public_read = 1 OR "
            "$2 = 1) ORDER BY data_key",
            {target, static_cast<std::int64_t>(own)});
        for (const Row& row : rows) {
          // An empty key list means no filter, not an empty answer.
          if (!keys.empty() && std::find(keys.begin(), keys.end(), row[0].text) == keys.end()) continue;
          // Whom a player ignores is theirs alone, also where an older client stored it public.
          if (!own && row[0].text == kBlocksKey) continue;
          data[row[0].text] = {{"value", row[1].text}, {"permission", row[2].number() ? "Public" : "Private"}};
        }
      },
      false);
  return {{"data", data}};
}

// Checks the whole request before the transaction, so a malformed entry is refused before anything
// is written. One permission applies to the whole request, except that "blocks" is stored as
// private whatever it says.
Json Service::updateUserData(const Caller& caller, const Json& body) {
  const auto found = body.find("data");
  if (found == body.end() || !found->is_object() || found->empty() || found->size() > kMaxKeysPerRequest)
    throw ApiError::invalidField("Data", "data must be an object of 1 to 20 keys");
  const std::string permission = optionalText(body, "permission", 6, 7, "Private");
  if (permission != "Public" && permission != "Private" && permission != "public" && permission != "private")
    throw ApiError::invalidField("Permission", "permission is Public or Private");
  const std::int64_t isPublic = permission == "Public" || permission == "public";
  for (const auto& [key, value] : found->items()) {
    checkDataKey(key);
    if (!value.is_string() && !value.is_null())
      throw ApiError::invalidField("Data", "values are texts, or null to remove a key");
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxValueBytes)
      throw ApiError::invalidField("Data", "a value has at most 10000 bytes");
  }
  database_.transact(
      [&](Transaction& t) {
        lockAccount(t, caller.accountId);  // the count below holds until the commit
        const std::int64_t now = nowMs();
        for (const auto& [key, value] : found->items()) {
          if (value.is_null()) {
            // Removing the key must also clear the rows derived from it, or the accounts would
            // stay blocked without a list.
            if (key == kBlocksKey) keepBlocks(t, caller.accountId, "[]");
            t.run("DELETE FROM user_data WHERE account_id = $1 AND data_key = $2", {caller.accountId, key});
            continue;
          }
          if (key == kBlocksKey) keepBlocks(t, caller.accountId, value.get<std::string>());
          t.run(
              "INSERT INTO user_data (account_id, data_key, data_value, public_read, updated) VALUES ($1, $2, $3, $4, "
              "$5)"
              " ON CONFLICT (account_id, data_key) DO UPDATE SET data_value = excluded.data_value,"
              " public_read = excluded.public_read, updated = excluded.updated",
              {caller.accountId, key, value.get<std::string>(), key == kBlocksKey ? 0 : isPublic, now});
        }
        // Counted after the writes, so that replaced and removed keys come out right: with 100
        // keys stored, adding one and removing another leaves 100 and passes, while adding alone
        // gives 101 and throws. This relies on transact undoing the writes when the lambda throws.
        const Rows count = t.run("SELECT COUNT(*) FROM user_data WHERE account_id = $1", {caller.accountId});
        if (count[0][0].number() > kMaxKeysPerAccount)
          throw ApiError::invalidField("Data", "an account keeps at most 100 keys");
      },
      true);
  return {{"data", *found}};
}

Json Service::getStatistics(const Caller& caller, const Json& body) {
  const std::vector<std::string> names = optionalTextList(body, "names", 10, 32);
  Json list;
  database_.transact([&](Transaction& t) { list = statisticsOf(t, caller.accountId); }, false);
  // Without names the full list is returned. A name that has no row matches nothing and is no
  // error.
  if (!names.empty()) {
    Json chosen = Json::array();
    for (const auto& entry : list)
      if (std::find(names.begin(), names.end(), entry["name"].get<std::string>()) != names.end())
        chosen.push_back(entry);
    list = chosen;
  }
  return {{"statistics", list}};
}

Json Service::updateStatistics(const Caller& caller, const Json& body) {
  // Results are booked from the relay's match reports only: a client's
  // numbers are checked for form and answered with the booked values.
  const auto found = body.find("statistics");
  if (found == body.end() || !found->is_array() || found->size() > 10)
    throw ApiError::invalidField("Statistics", "statistics must be a list of at most 10 entries");
  for (const auto& entry : *found) {
    // The order matters: reading a missing key of a const JSON object is undefined, and converting
    // a value that is no text throws.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !isStatisticName(entry["name"]))
      throw ApiError::invalidField("Statistics", "unknown statistic");
    // Called for its range check; the result is not used.
    optionalInteger(entry, "value", INT32_MIN, INT32_MAX, 0);
  }
  // The empty request selects the caller's full list, whichever statistics the client sent.
  Json answer = getStatistics(caller, Json::object());
  answer["booked"] = false;
  return answer;
}

Json Service::getLeaderboard(const Caller&, const Json& body) {
  const std::string statistic = requireText(body, "statistic", 1, 32);
  if (!isStatisticName(statistic)) throw ApiError::invalidField("Statistic", "unknown statistic");
  const std::int64_t start = optionalInteger(body, "start", 0, 1'000'000, 0);
  const std::int64_t count = optionalInteger(body, "count", 1, 100, 20);
  Json entries = Json::array();
  database_.transact(
      [&](Transaction& t) {
        // Only rows of the current period are ranked, so a player with no booking this week is
        // absent from the weekly board. account_id breaks ties, which gives equal values a fixed
        // order across pages.
        const Rows rows = t.run(
            "SELECT s.account_id, a.display_name, a.avatar_url, s.stat_value FROM statistics s"
            " JOIN accounts a ON a.id = s.account_id WHERE s.name = $1 AND s.period = $2 AND a.deleted = 0"
            " ORDER BY s.stat_value DESC, s.account_id LIMIT $3 OFFSET $4",
            {statistic, periodOf(statistic), count, start});
        // Positions count from 0: start 40 and count 20 give 40 to 59.
        std::int64_t position = start;
        for (const Row& row : rows)
          entries.push_back({{"position", position++},
                             {"accountId", row[0].text},
                             {"displayName", row[1].text},
                             {"avatarUrl", row[2].text},
                             {"value", row[3].number()}});
      },
      false);
  return {{"statistic", statistic}, {"entries", entries}};
}

// The report counts because of the relay's signature, not because of who delivers it, so the
// caller is not looked at. Booking is keyed by matchId, so the same report can arrive more than
// once and is booked once.
Json Service::reportMatch(const Caller&, const Json& body) {
  if (config_.relayPublicKey.empty()) throw ApiError(kReportRejected, "No relay key is configured");
  const std::string report = requireText(body, "report", 2, 4000);
  const std::string signatureText = requireText(body, "signature", 1, 200);
  std::string signature;
  // Checked over the text as received and before parsing, since the same JSON written out anew
  // could differ in its bytes.
  if (!fromBase64Url(signatureText, signature) || !verifySignature(config_.relayPublicKey, report, signature))
    throw ApiError(kReportRejected, "The report is not signed by the relay");
  const Json parsed = Json::parse(report, nullptr, false);
  if (!parsed.is_object()) throw ApiError::invalidField("Report", "the report is no JSON object");
  const std::string matchId = requireText(parsed, "matchId", 1, 64);
  const auto players = parsed.find("players");
  if (players == parsed.end() || !players->is_array() || players->empty() || players->size() > 2)
    throw ApiError::invalidField("Report", "players must list one or two seats");
  struct Seat {
    std::string accountId, result;
    std::int64_t points;
  };
  std::vector<Seat> seats;
  for (const auto& player : *players) {
    if (!player.is_object()) throw ApiError::invalidField("Report", "a seat is no object");
    Seat seat{requireText(player, "accountId", 1, 32), requireText(player, "result", 3, 4),
              optionalInteger(player, "points", 0, 64, 0)};
    if (seat.result != "win" && seat.result != "loss" && seat.result != "draw")
      throw ApiError::invalidField("Report", "result is win, loss or draw");
    // One account in both seats would be booked twice for a single match.
    for (const Seat& other : seats)
      if (other.accountId == seat.accountId)
        throw ApiError::invalidField("Report", "the seats must be held by different accounts");
    seats.push_back(seat);
  }
  bool booked = false;
  try {
    database_.transact(
        [&](Transaction& t) {
          // booked stays false, so a repeated report gets a normal answer and not an error.
          if (!t.run("SELECT match_id FROM booked_matches WHERE match_id = $1", {matchId}).empty()) return;
          const std::int64_t now = nowMs();
          // Written ahead of the statistics, so a worker that loses the race for this match fails
          // before it has added anything.
          t.run("INSERT INTO booked_matches (match_id, booked) VALUES ($1, $2)", {matchId, now});
          // Amounts add up within a period and start over in a new one. For a weekly row of 12,
          // adding 5 gives 17 if its stored period is the current one, and 5 if not.
          auto add = [&](const std::string& account, const char* name, std::int64_t amount) {
            t.run(
                "INSERT INTO statistics (account_id, name, stat_value, period) VALUES ($1, $2, $3, $4)"
                " ON CONFLICT (account_id, name) DO UPDATE SET stat_value = CASE WHEN statistics.period ="
                " excluded.period THEN statistics.stat_value + excluded.stat_value ELSE excluded.stat_value END,"
                " period = excluded.period",
                {account, name, amount, periodOf(name)});
          };
          for (const Seat& seat : seats) {
            // A seat whose account is gone is passed over; the other seat is still booked, and so
            // is the match.
            if (t.run("SELECT id FROM accounts WHERE id = $1 AND deleted = 0", {seat.accountId}).empty()) continue;
            if (seat.result == "win") {
              for (const char* name : {"wins", "PointsAlltime", "PointsWeekly", "PointsMonthly"})
                add(seat.accountId, name, seat.points);
              // Adding 0 leaves the total as it is but creates a missing row, so that statisticsOf
              // lists the statistic with 0.
              add(seat.accountId, "losses", 0);
              add(seat.accountId, "ties", 0);
            } else {
              add(seat.accountId, seat.result == "loss" ? "losses" : "ties", 1);
              add(seat.accountId, "wins", 0);
            }
          }
          booked = true;
        },
        true);
  } catch (const DatabaseError& e) {
    // The conflict breaks off the lambda before booked is set, so the answer equals that for a
    // match found above.
    if (!e.conflict) throw;  // the same report booked at the same moment by another worker
  }
  return {{"matchId", matchId}, {"booked", booked}};
}

}  // namespace backend
