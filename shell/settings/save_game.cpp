/*
 * Writes the offline save game as JSON text and reads it back with checks. ReadSaveGame goes from
 * form to meaning: JSON object, colour, the three arrays, then checker totals and dice, stopping
 * at the first fault, so a caller gets a complete position or none. WriteSaveGame checks nothing.
 */
#include "shell/settings/save_game.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Also keeps the sums in checkersComplete within int: 26 entries of a million plus the borne-off
// count stay near 27 million.
constexpr double kLargestCount = 1e6;

// The number as an int (the fraction cut), checked against [-limit, limit]
// before any conversion; none for anything else.
std::optional<int> asInt(const Json& value, double limit = kLargestCount) {
  // Asked first, because the library counts an unsigned number as an integer too, and one above
  // the int64 range would wrap in the next branch.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(limit)) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number > static_cast<std::int64_t>(limit) || number < -static_cast<std::int64_t>(limit)) return std::nullopt;
    return static_cast<int>(number);
  }
  if (!value.is_number_float()) return std::nullopt;
  const double number = value.get<double>();
  // The range test has to precede the cast, since converting a double that does not fit an int is
  // undefined. 5.9 becomes 5.
  if (!std::isfinite(number) || std::fabs(number) > limit) return std::nullopt;
  return static_cast<int>(number);
}

template <size_t N>
bool readInts(const Json& object, const char* member, std::array<int, N>& out, std::string& problem) {
  auto found = object.find(member);
  if (found == object.end() || !found->is_array()) {
    problem = std::string("\"") + member + "\" is not an array";
    return false;
  }
  if (found->size() != N) {
    problem = std::string("\"") + member + "\" has " + std::to_string(found->size()) + " entries";
    return false;
  }
  for (size_t i = 0; i < N; ++i) {
    const std::optional<int> value = asInt((*found)[i]);
    if (!value) {
      problem = std::string("\"") + member + "\" holds a value that is not a number";
      return false;
    }
    out[i] = *value;
  }
  return true;
}

bool checkersComplete(const SaveGameData& data, std::string& problem) {
  int white = data.home[0], black = data.home[1];
  if (white < 0 || black < 0) {
    problem = "negative borne-off count";
    return false;
  }
  // Positive entries are white and add to home[0], negative ones are black and add to home[1]:
  // with 12 white checkers on the board, home[0] must be 3.
  for (int count : data.board) (count > 0 ? white : black) += std::abs(count);
  if (white != 15 || black != 15) {
    problem = "the board does not hold fifteen checkers per colour";
    return false;
  }
  return true;
}

bool diceValid(const std::array<int, 4>& dices, std::string& problem) {
  for (int i = 0; i < 2; ++i)
    if (dices[i] < 1 || dices[i] > 6) {
      problem = "a die is out of 1..6";
      return false;
    }
  const bool doublet = dices[0] == dices[1];
  const bool restValid = doublet ? (dices[2] == dices[0] && dices[3] == dices[0]) : (dices[2] == 0 && dices[3] == 0);
  if (!restValid) problem = "dice 3 and 4 do not fit the roll";
  return restValid;
}

}  // namespace

std::string WriteSaveGame(const SaveGameData& data) {
  Json json;
  json["playercolor"] = data.playercolor;
  json["board"] = data.board;
  json["home"] = data.home;
  json["dices"] = data.dices;
  return json.dump();
}

std::optional<SaveGameData> ReadSaveGame(std::string_view text, std::string* problemOut) {
  std::string problem;
  SaveGameData data;
  // With exceptions off, broken text comes back as a discarded value. Below, contains comes before
  // [], which needs an existing key on a const object.
  const Json json = Json::parse(text, nullptr, false);
  bool ok = true;
  if (json.is_discarded() || !json.is_object()) {
    problem = "not a JSON object";
    ok = false;
  } else if (const auto colour = json.contains("playercolor") ? asInt(json["playercolor"]) : std::nullopt;
             !colour || (*colour != 0 && *colour != 1)) {
    problem = "\"playercolor\" is not 0 or 1";
    ok = false;
  } else {
    data.playercolor = *colour;
    // The order matters: the totals need board and home already read, and && keeps the first
    // problem.
    ok = readInts(json, "board", data.board, problem) && readInts(json, "home", data.home, problem) &&
         readInts(json, "dices", data.dices, problem) && checkersComplete(data, problem) &&
         diceValid(data.dices, problem);
  }
  if (!ok) {
    if (problemOut) *problemOut = problem;
    return std::nullopt;
  }
  return data;
}
