/*
 * Throws two dice with physics, records them until they rest, and saves the recording to numbered
 * files. The throw must finish before anything can be saved. The first file is then parsed again
 * and its last samples are checked against the stored top values and the bounds of the field.
 */
#include "table/dice_creator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/globals.h"
#include "support/runtime_driver.h"
#include "support/temp_folder.h"
#include "table/board_geometry.h"
#include "table/dice_faces.h"
#include "table/models/table_models.h"

namespace {

class DiceCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::DICE_CREATOR = true; }
  // The flag is global, so it is cleared again to keep later tests out of creator mode.
  void TearDown() override { Globals::DICE_CREATOR = false; }
};

TEST_F(DiceCreatorTest, RecordsAPhysicalThrowUntilBothDiceRestAndSavesItAsTheNextFileOfItsColour) {
  platform::Runtime runtime;
  DiceCreator& creator = runtime.createObject("Board").addComponent<DiceCreator>();
  for (int i = 0; i < 2; ++i) {
    platform::SceneObject& body = runtime.createObject("Dice3D" + std::to_string(i + 1));
    table_models::TableModels::shared().addDie(body, 0);
    Dice3D& die = body.addComponent<Dice3D>();
    die.diceNumber = i;
    // The dice start at the same x and height, with z at -0.025 and 0.025, so they don't begin
    // inside each other.
    die.p = {board_geometry::kFieldHalfWidth * 0.6f, 0.08f, (float(i) - 0.5f) * 0.05f};
    creator.dice[size_t(i)] = &die;
  }
  RuntimeDriver driver(runtime);
  driver.step();
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(creator.SaveData(folder.path(), &error)) << "nothing recorded yet";

  creator.RollDicesForCreator(0);
  EXPECT_EQ(creator.diceCreatorRunning, 2);
  int frames = 0;
  while (creator.diceCreatorRunning == 2 && frames < 60 * 10) driver.step(), ++frames;
  ASSERT_EQ(creator.diceCreatorRunning, 1) << "the dice came to rest";
  EXPECT_FALSE(creator.diceData.dice0.empty());
  EXPECT_EQ(creator.diceData.dice0.size(), creator.diceData.dice1.size());
  EXPECT_GT(creator.diceData.time, 0.2f);
  EXPECT_LT(creator.diceData.time, 10.0f);

  const auto first = creator.SaveData(folder.path(), &error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->filename(), "r1.dat");
  // Saving the same recording again takes the next free number and leaves r1.dat in place.
  const auto second = creator.SaveData(folder.path(), &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->filename(), "r2.dat");

  std::ifstream file(*first);
  std::stringstream text;
  text << file.rdbuf();
  const auto saved = DiceData::Parse(text.str());
  ASSERT_TRUE(saved);
  for (int die = 0; die < 2; ++die) {
    const DiceData::SampleData& last = saved->GetSampleData(die).back();
    // The stored top value must match the face that the last recorded rotation leaves up, since a
    // replay starts from that value to reach the drawn one.
    EXPECT_EQ(saved->top[size_t(die)], dice_faces::topFace(last.rotation())) << "die " << die;
    EXPECT_GT(last.x, 0) << "in white's half";
    EXPECT_LT(last.x, board_geometry::kFieldHalfWidth);
    EXPECT_LT(std::abs(last.z), board_geometry::kFieldHalfDepth);
  }
}

}  // namespace
