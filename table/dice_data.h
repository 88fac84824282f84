#pragma once
// One recorded throw of the two dice: its duration, the faces on top at the
// end, and one sample (position and rotation of the body) per rendered frame
// for each die. Read from and written to the recorded-throw files.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/vec_math.h"

struct DiceData {
  struct SampleData {
    float x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0, rw = 1;
    platform::Vec3 position() const { return {x, y, z}; }
    platform::Quat rotation() const { return {rx, ry, rz, rw}; }
  };

  float time = 0;            // duration in seconds
  std::array<int, 2> top{};  // face on top at the end, per die
  std::vector<SampleData> dice0, dice1;

  // The samples of die 1 for diceNumber 1, else those of die 0.
  const std::vector<SampleData>& GetSampleData(int diceNumber) const { return diceNumber == 1 ? dice1 : dice0; }
  std::vector<SampleData>& GetSampleData(int diceNumber) { return diceNumber == 1 ? dice1 : dice0; }

  // Parses a file's text; none (and the reason in error) when it is not a recorded throw.
  static std::optional<DiceData> Parse(std::string_view json, std::string* error = nullptr);
  // The file's text: the members "top", "d0" and "d1" in that order, compact.
  std::string ToJSON() const;

  // The file name of a recording: "l<n>.dat" for black (colour 1), "r<n>.dat" for white.
  static std::string FileName(int color, int number);
};
