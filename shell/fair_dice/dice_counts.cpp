/*
 * Tallies shown die faces and throws in the key-value store and turns the tallies into display
 * text. AddRoll raises the counters, and Read derives the shares from the six face counts alone.
 * Throws have their own counter because a roll may add one die or two.
 */
#include "shell/fair_dice/dice_counts.h"

#include <cstdio>
#include <string_view>

namespace {

std::string FaceKey(int face) { return "fairdice_face" + std::to_string(face); }
constexpr std::string_view kThrows = "fairdice_throws";

// Store values are 32-bit: a count stops at the largest one instead of wrapping.
void Increment(platform::KeyValueStore& store, std::string_view key) {
  const int value = store.getInt(key, 0);
  // A negative stored value restarts at 1, in step with Read, which shows it as 0.
  if (value < 2147483647) store.setInt(key, value < 0 ? 1 : value + 1);
}

}  // namespace

void DiceCounts::AddRoll(platform::KeyValueStore& store, int die0, int die1) {
  bool counted = false;
  for (int die : {die0, die1}) {
    if (die < 1 || die > 6) continue;
    Increment(store, FaceKey(die));
    counted = true;
  }
  // A roll of 3 and 0 adds one face and one throw; without a valid die nothing is written or
  // saved.
  if (!counted) return;
  Increment(store, kThrows);
  store.save();
}

DiceCounts::Figures DiceCounts::Read(const platform::KeyValueStore& store) {
  std::array<long long, 6> faces{};
  long long dice = 0;
  for (int face = 1; face <= 6; ++face) {
    const int count = store.getInt(FaceKey(face), 0);
    faces[static_cast<std::size_t>(face - 1)] = count > 0 ? count : 0;
    dice += faces[static_cast<std::size_t>(face - 1)];
  }
  Figures figures;
  for (std::size_t i = 0; i < 6; ++i) {
    const double share = dice > 0 ? 100.0 * double(faces[i]) / double(dice) : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", share);
    figures.percentages[i] = text;
  }
  const int throws = store.getInt(kThrows, 0);
  figures.throws = Grouped(throws > 0 ? throws : 0);
  return figures;
}

std::string DiceCounts::Grouped(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped = value < 0 ? std::string(1, '-') : std::string();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 14925010 has 8 digits, so commas
    // precede indexes 2 and 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}
