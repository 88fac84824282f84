/*
 * Converts a recorded throw to compact JSON text and back. ToJSON and Parse must agree on the
 * layout: "top" holds two faces and the duration, and a sample is seven numbers in the order x, y,
 * z, rx, ry, rz, rw. Parse checks the shape before it reads values and reports a mismatch as a
 * reason.
 */
#include "table/dice_data.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/format.h"

namespace {

using Json = nlohmann::ordered_json;

// Five decimals keep the files small: a hundredth of a millimetre, a rotation within 0.001 degrees.
double rounded(float value) { return std::round(double(value) * 1e5) / 1e5; }

// Appends while it checks, so out may be partly filled on failure; Parse then discards the whole
// record. An empty list is accepted.
bool readSamples(const Json& list, std::vector<DiceData::SampleData>& out, std::string& error) {
  if (!list.is_array()) {
    error = "samples are not a list";
    return false;
  }
  for (const Json& sample : list) {
    if (!sample.is_array() || sample.size() != 7) {
      error = "a sample is not a list of 7 numbers";
      return false;
    }
    float values[7];
    for (int i = 0; i < 7; ++i) {
      if (!sample[i].is_number()) {
        error = "a sample value is not a number";
        return false;
      }
      values[i] = sample[i].get<float>();
    }
    out.push_back({values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
  }
  return true;
}

}  // namespace

std::optional<DiceData> DiceData::Parse(std::string_view json, std::string* error) {
  std::string reason;
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  const Json root = Json::parse(json, nullptr, false);
  DiceData data;
  // The order of the tests matters: looking up a missing key in a const object is undefined in
  // this library, so contains comes before the lookup.
  if (root.is_discarded() || !root.is_object()) {
    reason = "not a JSON object";
  } else if (!root.contains("top") || !root["top"].is_array() || root["top"].size() != 3 ||
             !root["top"][0].is_number() || !root["top"][1].is_number() || !root["top"][2].is_number()) {
    reason = "\"top\" is not a list of 3 numbers";
  } else if (!root.contains("d0") || !root.contains("d1")) {
    reason = "\"d0\" or \"d1\" is missing";
  } else {
    data.top = {root["top"][0].get<int>(), root["top"][1].get<int>()};
    data.time = root["top"][2].get<float>();
    if (readSamples(root["d0"], data.dice0, reason) && readSamples(root["d1"], data.dice1, reason)) return data;
  }
  if (error) *error = reason;
  return std::nullopt;
}

std::string DiceData::ToJSON() const {
  Json root = Json::object();
  // The duration shares the five-decimal rounding, so 1.234567 is written as 1.23457.
  root["top"] = Json::array({top[0], top[1], rounded(time)});
  for (int die = 0; die < 2; ++die) {
    Json list = Json::array();
    for (const SampleData& s : GetSampleData(die))
      list.push_back(Json::array(
          {rounded(s.x), rounded(s.y), rounded(s.z), rounded(s.rx), rounded(s.ry), rounded(s.rz), rounded(s.rw)}));
    root[die == 0 ? "d0" : "d1"] = std::move(list);
  }
  return root.dump();
}

std::string DiceData::FileName(int color, int number) {
  return platform::concat(color != 0 ? "l" : "r", number, ".dat");
}
