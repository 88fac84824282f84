// Usage events from the game: checked against the game's own event and
// parameter names, stored once per batch id, without the sender's account,
// and deleted after 90 days.
#include <map>
#include <set>

#include "servers/backend/service.h"
#include "servers/backend/validation.h"

namespace backend {

using namespace platform::backend;

namespace {

// The error texts below spell these limits out, so text and number change together.
constexpr std::size_t kMaxEvents = 100;
constexpr long kMaxValueChars = 256;
// This is 7,776,000,000 ms, more than 32 bits can hold, hence the LL on the first factor.
constexpr std::int64_t kKeepMs = 90LL * 24 * 3600 * 1000;

// EventGamestarted and EventGameended each get their own copy of this set, so a name added here is
// accepted on both.
const std::set<std::string> kGameSettings = {"Mode",
                                             "Settings_Sounds",
                                             "Settings_Vibrations",
                                             "Settings_ShowMoves",
                                             "Settings_AutoEnd",
                                             "Settings_AutoRoll",
                                             "Settings_ShowPointsWin",
                                             "Settings_AnimSpeed"};

// Every event the game sends, with the parameter names it may carry.
const std::map<std::string, std::set<std::string>>& eventNames() {
  // Built on the first call and only read afterwards. C++ runs the initializer once even when
  // several threads arrive together, so requests share the table without a lock.
  static const std::map<std::string, std::set<std::string>> names = [] {
    // The size of a set is also the most parameters its event may have: an event with {} accepts
    // only a missing or empty list.
    std::map<std::string, std::set<std::string>> all = {
        {"custom_open", {"value_open"}},
        {"custom_update", {"value_update"}},
        {"custom_played5min", {"value"}},
        {"custom_played60min", {"value"}},
        {"StartFirstGame", {"multiplayer"}},
        {"StartSecondGame", {"multiplayer"}},
        {"FinishFirstGame", {"multiplayer"}},
        {"EventGamestarted", kGameSettings},
        {"EventGameended", kGameSettings},
        {"win_1_game", {"value"}},
        {"win_2_game", {"value"}},
        {"qd_null", {"default", "readyforac"}},
        {"ccm_Failed", {"ccm_Multiplayer", "ccm_Continue", "ccm_pos", "ccm_dices", "ccm_used", "ccm_color"}},
        {"cs_CreateMove", {"cs_start", "cs_end"}},
        {"ce_CreateMove", {"ce_start", "ce_end"}},
        {"cm1_CreateMove", {"cm1_start", "cm1_end"}},
        {"cm2_CreateMove", {"cm2_start", "cm2_end"}},
        {"Error_AddChip", {"as_Pos", "as_dices", "as_Multiplayer", "as_Continue"}},
        {"rkc_removeKilledChip", {"rkc_chipCount", "rkc_pos", "rkc_dices", "rkc_used"}},
        {"ddata_GetData", {"ddata_sampleNr", "ddata_sizeW", "ddata_sizeB"}},
        {"disco", {"reason", "readyforaction"}},
        {"custom_low_rating", {}},
        {"custom_high_rating", {}},
    };
    // Goes into this event's copy alone, which then has 9 names against the 8 of EventGamestarted.
    all["EventGameended"].insert("Won");
    for (const char* ad : {"Banner_VImpression", "Banner_Click", "Banner_CountedImpression", "Fullscreen_VImpression",
                           "Fullscreen_Click", "Fullscreen_CountedImpression"})
      all[ad] = {"AdNetwork"};
    return all;
  }();
  return names;
}

struct Event {
  std::int64_t time = 0;
  std::string name;
  std::string parameters;  // the checked pairs as a JSON text
};

// Turns one item of the list into an Event or throws ApiError. Only the name, the time and the
// checked pairs are carried over, so extra keys in the item are dropped without an error.
Event checkedEvent(const Json& item) {
  if (!item.is_object()) throw ApiError::invalidField("Events", "each event is an object");
  const std::string name = requireText(item, "name", 1, 64);
  const auto known = eventNames().find(name);
  if (known == eventNames().end()) throw ApiError::invalidField("Events", "unknown event name");
  // Numbers from 2^63 to 2^64 - 1 parse as unsigned and turn negative in the conversion, so the
  // sign test refuses them too; 1.5 fails as not an integer.
  const auto time = item.find("time");
  if (time == item.end() || !time->is_number_integer() || time->get<std::int64_t>() < 0)
    throw ApiError::invalidField("Events", "time is a whole number of milliseconds");
  // Without a parameters key the event is stored with "[]".
  Json pairs = Json::array();
  if (const auto parameters = item.find("parameters"); parameters != item.end()) {
    if (!parameters->is_array() || parameters->size() > known->second.size())
      throw ApiError::invalidField("Events", "parameters are a list of the event's own [name, value] pairs");
    std::set<std::string> seen;
    for (const Json& pair : *parameters) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw ApiError::invalidField("Events", "a parameter is a [name, value] pair of texts");
      const std::string& key = pair[0].get_ref<const std::string&>();
      const std::string& value = pair[1].get_ref<const std::string&>();
      // insert().second is false for a name already seen, so [["value","1"],["value","2"]] is
      // refused.
      if (!known->second.count(key) || !seen.insert(key).second)
        throw ApiError::invalidField("Events", "unknown or repeated parameter name");
      // The limit counts code points, so 256 characters may take up to 1024 bytes. Values are
      // checked before dump() below, which throws on text that is not UTF-8.
      const long chars = countCodePoints(value);
      if (chars < 0 || chars > kMaxValueChars)
        throw ApiError::invalidField("Events", "a value has at most 256 characters of UTF-8");
      pairs.push_back(pair);
    }
  }
  return {time->get<std::int64_t>(), name, pairs.dump()};
}

}  // namespace

// Every event is checked before the database is touched, so one bad event refuses the whole batch.
// The answer is the number of events stored: a batch of 3 gives 3 the first time and 0 when it is
// sent again.
Json Service::recordEvents(const Caller& caller, const Json& body) {
  const std::string batchId = requireText(body, "batchId", 16, 64);
  if (!isPlainName(batchId, 16, 64, "-_"))
    throw ApiError::invalidField("BatchId", "batchId has 16 to 64 letters or digits");
  const auto list = body.find("events");
  if (list == body.end() || !list->is_array() || list->empty() || list->size() > kMaxEvents)
    throw ApiError::invalidField("Events", "events is a list of 1 to 100 events");
  std::vector<Event> events;
  for (const Json& item : *list) events.push_back(checkedEvent(item));
  // Taken after the checks, so a malformed batch does not use up the allowance, while a repeated
  // one does.
  if (!eventBatchesPerAccount_.take(caller.accountId, nowMs()))
    throw ApiError(kTooManyRequests, "Too many event batches; try again later");
  // One time serves the cutoffs and all rows, so a batch and its events expire together.
  const std::int64_t now = nowMs();
  bool stored = false;
  try {
    database_.transact(
        [&](Transaction& t) {
          t.run("DELETE FROM usage_events WHERE received < $1", {now - kKeepMs});
          t.run("DELETE FROM event_batches WHERE received < $1", {now - kKeepMs});
          // A plain return still commits, so the deletions above are kept and stored stays false.
          if (!t.run("SELECT batch_id FROM event_batches WHERE batch_id = $1", {batchId}).empty()) return;
          t.run("INSERT INTO event_batches (batch_id, received) VALUES ($1, $2)", {batchId, now});
          for (std::size_t i = 0; i < events.size(); ++i)
            t.run(
                "INSERT INTO usage_events (batch_id, position, received, event_time, name, parameters)"
                " VALUES ($1, $2, $3, $4, $5, $6)",
                {batchId, static_cast<std::int64_t>(i), now, events[i].time, events[i].name, events[i].parameters});
          stored = true;
        },
        true);
  } catch (const DatabaseError& error) {
    if (!error.conflict) throw;  // the same batch stored by a request at the same time
    stored = false;
  }
  return {{"stored", stored ? static_cast<std::int64_t>(events.size()) : 0}};
}

}  // namespace backend
