/*
 * Checks how recordings of dice throws are loaded over several frames and then looked up by colour
 * and number. The small test files carry an identifying first x value, so the returned data tells
 * which file was replayed. Colour 0 reads the r files and colour 1 the l files, whose tags are
 * negative. Load starts the work, stepping the driver finishes it, and GetData is then asked for
 * good, empty and out-of-range slots.
 */
#include "table/dice_data_cache.h"

#include <gtest/gtest.h>

#include "platform/files/resources.h"
#include "support/log_capture.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"

namespace {

// A throw whose first sample's x names the file it came from.
std::string recording(float tag) {
  DiceData data;
  data.time = 1.2f;
  data.top = {2, 4};
  data.dice0 = {{tag, 0.011f, 0, 0, 0, 0, 1}};
  data.dice1 = {{tag, 0.011f, 0.03f, 0, 0, 0, 1}};
  return data.ToJSON();
}

// Recordings r1..r10 tagged 1..10 and l1..l10 tagged -1..-10, with l3 broken and l4 missing.
struct CacheFixture : ::testing::Test {
  void SetUp() override {
    for (int n = 1; n <= 10; ++n) {
      folder.write(DiceData::FileName(0, n), recording(float(n)));
      if (n != 3 && n != 4) folder.write(DiceData::FileName(1, n), recording(-float(n)));
    }
    // This file exists but its JSON stops inside an array, so it fails in parsing, whereas l4 is
    // not there to be read.
    folder.write("l3.dat", "{\"top\":[1,");
    runtime.provide(&resources);
    cache = &runtime.createObject("DiceDataCache").addComponent<DiceDataCache>();
  }
  void loadAll() {
    cache->Load();
    driver.step(10);
  }

  // Members are destroyed in reverse order, so the runtime goes before the resources it was given
  // a pointer to.
  TempFolder folder;
  platform::files::Resources resources{folder.path()};
  platform::Runtime runtime;
  RuntimeDriver driver{runtime};
  DiceDataCache* cache = nullptr;
};

TEST_F(CacheFixture, LoadsTwoFilesAFrameAndIsCompleteAfterTenFrames) {
  LogCapture log;
  EXPECT_EQ(DiceDataCache::Instance(), cache);
  cache->Load();
  EXPECT_EQ(cache->cacheW.size(), 1u) << "the first pair at once";
  EXPECT_EQ(cache->cacheB.size(), 1u);
  // Load has added one pair and each step adds another, so 1 + 4 = 5.
  driver.step(4);
  EXPECT_EQ(cache->cacheW.size(), 5u);
  EXPECT_FALSE(cache->IsLoaded());
  driver.step(6);
  EXPECT_TRUE(cache->IsLoaded());
  EXPECT_EQ(cache->cacheW.size(), 10u);
  ASSERT_EQ(cache->cacheB.size(), 10u) << "broken and missing files keep their slots";
  // Slots are indexed by number minus one: 2 is l3 and 3 is l4.
  EXPECT_FALSE(cache->cacheB[2]);
  EXPECT_FALSE(cache->cacheB[3]);
  EXPECT_TRUE(log.contains("Dice Data LOAD START"));
  EXPECT_TRUE(log.contains("Dice Data loaded"));
  EXPECT_TRUE(log.contains("Cannot find file: " + (folder / "l4.dat").string()));
  EXPECT_TRUE(log.contains("l3.dat"));
}

TEST_F(CacheFixture, LooksUpByColourAndNumber) {
  loadAll();
  EXPECT_EQ(cache->GetData(0, 7).dice0[0].x, 7) << "white: r7.dat";
  EXPECT_EQ(cache->GetData(1, 7).dice0[0].x, -7) << "black: l7.dat";
  EXPECT_EQ(cache->GetData(0, 1).dice0[0].x, 1);
  EXPECT_EQ(cache->GetData(1, 10).dice0[0].x, -10);
  EXPECT_EQ(cache->GetData(0, 7).top, (std::array<int, 2>{2, 4}));
}

TEST_F(CacheFixture, AnEmptySlotReplaysTheNextLoadedRecordingOfItsColour) {
  loadAll();
  LogCapture log;
  // Number 3 starts at index 2; indexes 2 and 3 are empty, so the search ends at index 4, which
  // holds l5 with tag -5.
  EXPECT_EQ(cache->GetData(1, 3).dice0[0].x, -5) << "l3 broken, l4 missing: l5";
  EXPECT_TRUE(log.contains("l3.dat is not loaded, replaying l5.dat"));
  EXPECT_EQ(cache->GetData(1, 4).dice0[0].x, -5);
  EXPECT_EQ(cache->GetData(0, 3).dice0[0].x, 3) << "white's r3 is fine";
}

TEST_F(CacheFixture, ANumberOutOfRangeIsReportedAndReplacedByTheCachesOwnDraw) {
  loadAll();
  for (int number : {0, 11, -4}) {
    LogCapture log;
    cache->SeedRandom(5);
    const float tag = cache->GetData(0, number).dice0[0].x;
    EXPECT_GE(tag, 1);
    EXPECT_LE(tag, 10);
    // The same seed restarts the draw, so the second call must pick the same recording as the
    // first.
    cache->SeedRandom(5);
    EXPECT_EQ(cache->GetData(0, number).dice0[0].x, tag) << "the cache's own source decides";
    EXPECT_TRUE(log.contains("ddata_GetData")) << number;
  }
}

TEST_F(CacheFixture, WithNothingLoadedTheDiceArePlacedAtOnceInTheirHalf) {
  const DiceData& white = cache->GetData(0, 4);
  EXPECT_EQ(white.dice0.size(), 1u);
  EXPECT_GT(white.dice0[0].x, 0);
  EXPECT_LT(cache->GetData(1, 4).dice1[0].x, 0);
  EXPECT_EQ(white.time, 0);
}

TEST(DiceDataCacheTest, AFolderWithoutAnyFileLeavesOnlyEmptySlots) {
  TempFolder folder;
  platform::files::Resources resources{folder.path()};
  platform::Runtime runtime;
  runtime.provide(&resources);
  RuntimeDriver driver{runtime};
  auto* cache = &runtime.createObject("DiceDataCache").addComponent<DiceDataCache>();
  LogCapture log;
  cache->Load();
  driver.step(10);
  ASSERT_TRUE(cache->IsLoaded());
  // The slots exist here but hold nothing, so the search for a later recording finds none.
  EXPECT_EQ(cache->cacheW.size(), 10u);
  EXPECT_EQ(cache->GetData(0, 2).dice0.size(), 1u) << "placed at once";
  EXPECT_TRUE(log.contains("the dice are placed at once"));
}

}  // namespace
