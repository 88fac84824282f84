#include "shell/settings/save_game.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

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
    const Json& value = (*found)[i];
    if (!value.is_number() || !std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 1e6) {
      problem = std::string("\"") + member + "\" holds a value that is not a number";
      return false;
    }
    out[i] = static_cast<int>(value.get<double>());  // the fraction is cut
  }
  return true;
}

bool checkersComplete(const SaveGameData& data, std::string& problem) {
  int white = data.home[0], black = data.home[1];
  if (white < 0 || black < 0) {
    problem = "negative borne-off count";
    return false;
  }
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
  const Json json = Json::parse(text, nullptr, false);
  bool ok = true;
  if (json.is_discarded() || !json.is_object()) {
    problem = "not a JSON object";
    ok = false;
  } else if (!json.contains("playercolor") || !json["playercolor"].is_number() ||
             (static_cast<int>(json["playercolor"].get<double>()) != 0 &&
              static_cast<int>(json["playercolor"].get<double>()) != 1)) {
    problem = "\"playercolor\" is not 0 or 1";
    ok = false;
  } else {
    data.playercolor = static_cast<int>(json["playercolor"].get<double>());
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
