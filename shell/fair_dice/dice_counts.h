#pragma once
// How often each face came up among all dice rolled in this app's games,
// kept in the settings store ("fairdice_face1" .. "fairdice_face6" and
// "fairdice_throws"), and the figures the fair-dice screen shows of them.
#include <array>
#include <string>

#include "platform/base/key_value_store.h"

class DiceCounts {
 public:
  // Counts one shown roll: each die with a face 1..6 (0 for a die not thrown, as in the opening roll's single die).
  static void AddRoll(platform::KeyValueStore& store, int die0, int die1);

  struct Figures {
    std::array<std::string, 6> percentages;  // "16.67 %" for the faces 1..6
    std::string throws;                      // "14,925,010"
  };
  // The shares of the faces among all counted dice, two decimals each, and the
  // number of throws with its digit groups; 0 everywhere before any throw.
  static Figures Read(const platform::KeyValueStore& store);

  // A count with its digit groups separated by commas.
  static std::string Grouped(long long value);
};
