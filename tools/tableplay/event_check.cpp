/*
 * Checks recorded usage events in two ways and reads stored ones back. CheckAgainstTable looks
 * each event up in the table built by rules() and tests its service, the order of its parameter
 * names and their values, gathering faults as text instead of stopping at the first.
 * ReadStoredEvents takes names and parameter texts out of an SQLite file. CompareUploaded then
 * matches such rows with logged events as plain strings, which works because storedForm writes a
 * logged event in the same shape.
 */
#include "event_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace tableplay {
namespace {

using platform::analytics::UsageEvent;

// Bit flags, so that one rule can admit both services: an Attribution event (1) passes a rule of
// Both (3) because 1 & 3 is 1, but fails a rule of Analytics (2) because 1 & 2 is 0.
enum Routes { Attribution = 1, Analytics = 2, Both = 3 };

struct EventRule {
  std::vector<std::string> names;     // always there, in this order
  std::vector<std::string> optional;  // may follow, all or none, in this order
  int routes;
};

const std::vector<std::string> kSettings = {"Settings_Sounds",   "Settings_Vibrations", "Settings_ShowMoves",
                                            "Settings_AutoEnd",  "Settings_AutoRoll",   "Settings_ShowPointsWin",
                                            "Settings_AnimSpeed"};

// Takes the first list by value, so the caller's own list stays as it was. With an empty second
// list the result equals the first, which leaves a rule without optional names just one accepted
// form.
std::vector<std::string> with(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

const std::map<std::string, EventRule>& rules() {
  // Built once at the first call and constant from then on, so the iterators that
  // CheckAgainstTable gets from it stay valid.
  static const std::map<std::string, EventRule> all = [] {
    std::map<std::string, EventRule> r;
    r["custom_open"] = {{"value_open"}, {}, Attribution};
    r["custom_update"] = {{"value_update"}, {}, Attribution};
    r["custom_played5min"] = {{"value"}, {}, Attribution};
    r["custom_played60min"] = {{"value"}, {}, Attribution};
    for (const char* name : {"StartFirstGame", "StartSecondGame", "FinishFirstGame"})
      r[name] = {{"multiplayer"}, {}, Both};
    r["EventGamestarted"] = {with({"Mode"}, kSettings), {}, Both};
    // Nested because order counts: Mode, the seven settings, then Won, nine names in all.
    r["EventGameended"] = {with(with({"Mode"}, kSettings), {"Won"}), {}, Both};
    r["win_1_game"] = {{"value"}, {}, Attribution};
    r["win_2_game"] = {{"value"}, {}, Attribution};
    r["qd_null"] = {{"default", "readyforac"}, {}, Both};
    r["ccm_Failed"] = {{"ccm_Multiplayer", "ccm_Continue"}, {"ccm_pos", "ccm_dices", "ccm_used", "ccm_color"}, Both};
    r["cs_CreateMove"] = {{"cs_start", "cs_end"}, {}, Both};
    r["ce_CreateMove"] = {{"ce_start", "ce_end"}, {}, Both};
    r["cm1_CreateMove"] = {{"cm1_start", "cm1_end"}, {}, Both};
    r["cm2_CreateMove"] = {{"cm2_start", "cm2_end"}, {}, Both};
    r["Error_AddChip"] = {{}, {"as_Pos", "as_dices"}, Both};  // then "as_Multiplayer", "as_Continue", checked below
    r["rkc_removeKilledChip"] = {{"rkc_chipCount"}, {"rkc_pos", "rkc_dices", "rkc_used"}, Both};
    r["ddata_GetData"] = {{"ddata_sampleNr", "ddata_sizeW", "ddata_sizeB"}, {}, Both};
    r["disco"] = {{"reason", "readyforaction"}, {}, Both};
    for (const char* name : {"Banner_VImpression", "Banner_Click", "Banner_CountedImpression", "Fullscreen_VImpression",
                             "Fullscreen_Click", "Fullscreen_CountedImpression"})
      r[name] = {{"AdNetwork"}, {}, Analytics};
    r["custom_low_rating"] = {{}, {}, Analytics};
    r["custom_high_rating"] = {{}, {}, Analytics};
    return r;
  }();
  return all;
}

// The fixed values of the table; empty when any value is right.
std::set<std::string> allowedValues(const std::string& event, const std::string& parameter) {
  if (parameter == "value_open") return {"1"};
  // Has to stand before the general test for "value", or the five-minute event would be held to 1
  // instead of 5.
  if (event == "custom_played5min") return {"5"};
  if (parameter == "value") return {"1"};
  if (parameter == "multiplayer" || parameter == "ccm_Multiplayer" || parameter == "ccm_Continue" ||
      parameter == "as_Multiplayer" || parameter == "as_Continue")
    return {"True", "False"};
  if (parameter == "Mode") return {"Online", "Offline"};
  if (parameter == "Won") return {"0", "1"};
  if (parameter == "default") return {"null"};
  // The Settings_ parameters end up here too; CheckAgainstTable tests their values with decimal()
  // instead of a fixed set.
  return {};
}

// The test for empty text is needed because all_of is true for an empty range.
bool decimal(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
}

std::string describe(const UsageEvent& event) {
  std::string text = event.name + " (" + event.route + "):";
  for (const auto& [name, value] : event.parameters) text += " " + name + "=" + value;
  return text;
}

// Gives an event as its name, a space and a compact JSON array of pairs: custom_open with
// value_open=1 becomes custom_open [["value_open","1"]]. CompareUploaded compares this text byte
// for byte, so spacing and parameter order matter.
std::string storedForm(const UsageEvent& event) {
  // Made an array from the start, so an event without parameters gives [] and not null.
  nlohmann::json pairs = nlohmann::json::array();
  for (const auto& [name, value] : event.parameters) pairs.push_back({name, value});
  return event.name + " " + pairs.dump();
}

}  // namespace

std::vector<std::string> CheckAgainstTable(const std::vector<UsageEvent>& events) {
  std::vector<std::string> faults;
  for (const UsageEvent& event : events) {
    const auto rule = rules().find(event.name);
    if (rule == rules().end()) {
      faults.push_back("not in the table: " + describe(event));
      continue;
    }
    // A route that is neither service becomes 0, shares no bit with a rule and is reported as a
    // wrong service.
    const int route = event.route == platform::analytics::kRouteAttribution ? Attribution
                      : event.route == platform::analytics::kRouteAnalytics ? Analytics
                                                                            : 0;
    if (!(route & rule->second.routes)) faults.push_back("wrong service: " + describe(event));
    std::vector<std::string> names;
    for (const auto& [name, value] : event.parameters) names.push_back(name);
    std::vector<std::string> expected = rule->second.names;
    // Two forms pass: the fixed names alone, or those followed by the whole optional group. For
    // ccm_Failed that is two names or six; three names are a fault.
    std::vector<std::string> full = with(expected, rule->second.optional);
    // Here the optional names come before the fixed ones, an order EventRule cannot express, so
    // both accepted forms are written out and the table entry serves for the route.
    if (event.name == "Error_AddChip") {
      expected = {"as_Multiplayer", "as_Continue"};
      full = {"as_Pos", "as_dices", "as_Multiplayer", "as_Continue"};
    }
    if (names != expected && names != full) faults.push_back("parameters out of order or missing: " + describe(event));
    for (const auto& [name, value] : event.parameters) {
      const std::set<std::string> allowed = allowedValues(event.name, name);
      const bool setting = name.rfind("Settings_", 0) == 0;
      if ((!allowed.empty() && !allowed.count(value)) || (setting && !decimal(value)))
        faults.push_back("value " + name + "=" + value + " not allowed: " + describe(event));
    }
  }
  return faults;
}

bool ReadStoredEvents(const std::string& sqliteFile, std::vector<StoredEvent>& out, std::string& error) {
  sqlite3* db = nullptr;
  // Opened read-only, so a missing file is an error and is not created as an empty database.
  if (sqlite3_open_v2(sqliteFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. A handle from a failed
    // open has to be closed as well.
    error = std::string("cannot open ") + sqliteFile + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return false;
  }
  // Waits up to five seconds for a lock held by another connection before a read fails as busy.
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  const char* sql = "SELECT name, parameters FROM usage_events ORDER BY received, batch_id, position";
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    error = std::string("cannot read the events: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return false;
  }
  int step = 0;
  // The column texts last only until the next step, so each row is copied into strings at once.
  // Rows are added to what out already holds, and those read before a failure stay there.
  while ((step = sqlite3_step(statement)) == SQLITE_ROW)
    out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                   reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))});
  const bool ok = step == SQLITE_DONE;
  // Read before the statement and the handle are released, while the message still describes the
  // failed step.
  if (!ok) error = std::string("reading the events failed: ") + sqlite3_errmsg(db);
  // The statement goes first, since sqlite3_close refuses a connection that still has one open.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

std::vector<std::string> CompareUploaded(const std::vector<UsageEvent>& logged,
                                         const std::vector<StoredEvent>& stored) {
  // Multisets keep the number of copies, so an event logged twice has to be stored twice.
  std::multiset<std::string> expected, got;
  for (const UsageEvent& event : logged) expected.insert(storedForm(event));
  for (const StoredEvent& event : stored) got.insert(event.name + " " + event.parameters);
  // One fault per missing or extra copy.
  std::set<std::string> kinds(expected.begin(), expected.end());
  kinds.insert(got.begin(), got.end());
  std::vector<std::string> faults;
  for (const std::string& item : kinds) {
    // At most one of the two loops runs: with 2 wanted and 1 stored the first adds one fault and
    // the second none; with 1 wanted and 3 stored the second adds two.
    const std::size_t want = expected.count(item), have = got.count(item);
    for (std::size_t i = have; i < want; ++i) faults.push_back("not stored: " + item);
    for (std::size_t i = want; i < have; ++i) faults.push_back("stored but not logged: " + item);
  }
  return faults;
}

}  // namespace tableplay
