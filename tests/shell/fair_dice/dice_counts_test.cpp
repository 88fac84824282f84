// The dice counts behind the fair-dice screen: what is counted and how it reads.
#include "shell/fair_dice/dice_counts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A store in memory.
class MemoryStore : public platform::KeyValueStore {
 public:
  int getInt(std::string_view key, int fallback) const override {
    // The map has the default comparison, which cannot look up a string_view, so the key is copied
    // into a string.
    auto found = ints.find(std::string(key));
    return found == ints.end() ? fallback : found->second;
  }
  // Only whole numbers are kept. Floats and strings read as the fallback, and writing them does
  // nothing.
  float getFloat(std::string_view, float fallback) const override { return fallback; }
  std::string getString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
  void setInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
  void setFloat(std::string_view, float) override {}
  void setString(std::string_view, std::string_view) override {}
  bool hasKey(std::string_view key) const override { return ints.count(std::string(key)) > 0; }
  void deleteKey(std::string_view key) override { ints.erase(std::string(key)); }
  void deleteAll() override { ints.clear(); }
  bool save() override {
    // Counts the calls so that tests can tell whether a roll was written out.
    ++saves;
    return true;
  }
  std::map<std::string, int> ints;
  int saves = 0;
};

TEST(DiceCounts, BeforeAnyThrowEverythingReadsZero) {
  MemoryStore store;
  const DiceCounts::Figures figures = DiceCounts::Read(store);
  // With no dice counted there is no total to divide by, and each share must still read as a
  // number.
  for (const std::string& share : figures.percentages) EXPECT_EQ(share, "0.00 %");
  EXPECT_EQ(figures.throws, "0");
}

TEST(DiceCounts, SharesAreOfAllDiceAndThrowsCountRolls) {
  MemoryStore store;
  DiceCounts::AddRoll(store, 6, 6);  // a doublet: two sixes
  DiceCounts::AddRoll(store, 1, 2);
  DiceCounts::AddRoll(store, 3, 0);  // the opening roll's die of one colour
  const DiceCounts::Figures figures = DiceCounts::Read(store);
  const char* expected[] = {"20.00 %", "20.00 %", "20.00 %", "0.00 %", "0.00 %", "40.00 %"};
  // Five dice were counted: 6, 6, 1, 2 and 3. One of five is 20 % and the two sixes are 40 %,
  // while the throws stay at 3 because a doublet is one roll. A die of 0 is left out but its roll
  // counts.
  for (int face = 0; face < 6; ++face) EXPECT_EQ(figures.percentages[face], expected[face]) << face + 1;
  EXPECT_EQ(figures.throws, "3");
  EXPECT_EQ(store.saves, 3);
}

TEST(DiceCounts, RollsWithoutADieAndBadFacesAreNotCounted) {
  MemoryStore store;
  DiceCounts::AddRoll(store, 0, 0);
  DiceCounts::AddRoll(store, 7, -1);
  // Not even a zero is stored, and nothing is saved.
  EXPECT_TRUE(store.ints.empty());
  EXPECT_EQ(store.saves, 0);
}

TEST(DiceCounts, ACorruptOrFullStoreNeitherWrapsNorGoesNegative) {
  MemoryStore store;
  store.setInt("fairdice_face1", -40);
  store.setInt("fairdice_face2", 2147483647);
  store.setInt("fairdice_throws", 2147483647);
  // Face 2 and the throws are already at the largest int and stay there instead of overflowing.
  // Face 1 is taken as 0 rather than -40, so one more die makes it 1.
  DiceCounts::AddRoll(store, 2, 1);
  EXPECT_EQ(store.getInt("fairdice_face2", 0), 2147483647);
  EXPECT_EQ(store.getInt("fairdice_face1", 0), 1);
  EXPECT_EQ(DiceCounts::Read(store).throws, "2,147,483,647");
}

TEST(DiceCounts, NegativeStoredCountsReadAsZero) {
  MemoryStore store;
  store.setInt("fairdice_throws", -12);
  store.setInt("fairdice_face3", -30);
  store.setInt("fairdice_face4", 10);
  const DiceCounts::Figures figures = DiceCounts::Read(store);
  EXPECT_EQ(figures.throws, "0");
  EXPECT_EQ(figures.percentages[2], "0.00 %");
  // The total is 10, not 10 - 30 = -20, which would have given face 4 a share of -50 %.
  EXPECT_EQ(figures.percentages[3], "100.00 %") << "a negative face takes nothing from the others' shares";
}

TEST(DiceCounts, ThrowsReadWithDigitGroups) {
  // 999 and 1000 lie on either side of the first comma, and the minus sign is not counted as a
  // digit.
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {14925010, "14,925,010"}, {-1234, "-1,234"}};
  for (auto [value, text] : cases) EXPECT_EQ(DiceCounts::Grouped(value), text);
}

}  // namespace
