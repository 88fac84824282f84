/*
 * Checks the text form of a dice recording and the recordings shipped with the game. Hand-made
 * data goes through ToJSON and Parse, and malformed texts must be refused with a reason. Each
 * packaged file is then read twice, as plain JSON for its layout and through Parse for its
 * content. Its last samples must show two dice at rest in the right half, able to display all 36
 * rolls.
 */
#include "table/dice_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/locations.h"
#include "table/board_geometry.h"
#include "table/dice_faces.h"
#include "table/table_dimensions.h"

namespace {

TEST(DiceDataTest, TextRoundTripsWithMembersInOrder) {
  DiceData data;
  data.time = 1.5f;
  data.top = {3, 5};
  data.dice0 = {{0.1f, 0.2f, 0.3f, 0, 0, 0, 1}, {0.11f, 0.01f, 0.3f, 0, 0.70711f, 0, 0.70711f}};
  data.dice1 = {{-0.1f, 0.2f, 0.3f, 0, 0, 0, 1}};
  const std::string text = data.ToJSON();
  // The duration has no member of its own but is the third entry of top. Searching backwards from
  // position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("{\"top\":[3,5,1.5],\"d0\":[[0.1,0.2,0.3,0", 0), 0u) << text;
  EXPECT_LT(text.find("\"d0\""), text.find("\"d1\""));
  std::string error;
  const auto back = DiceData::Parse(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->top, data.top);
  EXPECT_FLOAT_EQ(back->time, 1.5f);
  ASSERT_EQ(back->dice0.size(), 2u);
  ASSERT_EQ(back->dice1.size(), 1u);
  EXPECT_FLOAT_EQ(back->GetSampleData(0)[1].ry, 0.70711f);
  EXPECT_FLOAT_EQ(back->GetSampleData(1)[0].x, -0.1f);
}

TEST(DiceDataTest, BrokenTextIsRefusedWithAReason) {
  // Apart from the first two, these are valid JSON, each with one fault in its structure: a wrong
  // root, a missing or mistyped entry, or a sample without its seven numbers.
  const char* cases[] = {
      "",
      "{",
      "[1,2]",
      "{\"top\":[1,2],\"d0\":[],\"d1\":[]}",
      "{\"top\":[1,2,\"x\"],\"d0\":[],\"d1\":[]}",
      "{\"top\":[1,2,1.0],\"d0\":[]}",
      "{\"top\":[1,2,1.0],\"d0\":[[1,2,3]],\"d1\":[]}",
      "{\"top\":[1,2,1.0],\"d0\":[[1,2,3,4,5,6,\"7\"]],\"d1\":[]}",
      "{\"top\":[1,2,1.0],\"d0\":{},\"d1\":[]}",
  };
  for (const char* text : cases) {
    // A fresh string for each case keeps an earlier reason from passing for this one.
    std::string error;
    EXPECT_FALSE(DiceData::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(DiceDataTest, FileNamesByColourAndNumber) {
  EXPECT_EQ(DiceData::FileName(0, 7), "r7.dat");
  EXPECT_EQ(DiceData::FileName(1, 7), "l7.dat");
  EXPECT_EQ(DiceData::FileName(1, 10), "l10.dat");
}

// Every packaged recording: its text, where the dice rest, and that every roll replays on it.
TEST(DiceDataTest, EveryPackagedRecordingIsAGoodThrow) {
  const std::filesystem::path assets = platform::files::findAssetsFolder();
  for (int color = 0; color < 2; ++color)
    for (int number = 1; number <= 10; ++number) {
      const std::string name = DiceData::FileName(color, number);
      SCOPED_TRACE(name);
      std::ifstream file(assets / name, std::ios::binary);
      ASSERT_TRUE(file) << "missing";
      std::stringstream text;
      text << file.rdbuf();
      // The ordered type keeps members as written, where the default one would sort them by key.
      // With exceptions off, bad text gives a discarded value instead of a throw.
      const auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
      ASSERT_FALSE(json.is_discarded());
      ASSERT_EQ(json.size(), 3u);
      auto member = json.begin();
      EXPECT_EQ(member.key(), "top");
      EXPECT_EQ((++member).key(), "d0");
      EXPECT_EQ((++member).key(), "d1");
      EXPECT_TRUE(json["top"][0].is_number_integer());
      EXPECT_TRUE(json["top"][1].is_number_integer());

      const auto data = DiceData::Parse(text.str());
      ASSERT_TRUE(data);
      EXPECT_GE(data->time, 1.0f);
      EXPECT_LE(data->time, 3.0f);
      ASSERT_EQ(data->dice0.size(), data->dice1.size());
      // A throw of 1.5 seconds needs 90 samples, give or take one.
      EXPECT_NEAR(data->time * 60, float(data->dice0.size()), 1.0f) << "one sample per frame at 60 a second";
      // Multiplying x by this sign mirrors black's half onto white's, so one pair of limits serves
      // both.
      const float side = color == 0 ? 1.0f : -1.0f;
      DiceData::SampleData last[2];
      for (int die = 0; die < 2; ++die) {
        const auto& samples = data->GetSampleData(die);
        // The second to last sample is read below, so fewer than two must stop the test here.
        ASSERT_GE(samples.size(), 2u);
        last[die] = samples.back();
        const auto& before = samples[samples.size() - 2];
        const platform::Vec3 p = last[die].position();
        // At rest: on the field, in its half, inside the frame, and no longer moving.
        EXPECT_NEAR(p.y, table_dimensions::kDieSize / 2, 0.001f) << "die " << die;
        EXPECT_GT(side * p.x, board_geometry::kBarWidth / 2) << "die " << die;
        EXPECT_LT(side * p.x, board_geometry::kFieldHalfWidth) << "die " << die;
        EXPECT_LT(std::fabs(p.z), board_geometry::kFieldHalfDepth) << "die " << die;
        EXPECT_LT(platform::distance(p, before.position()), 0.001f) << "die " << die;
        EXPECT_EQ(dice_faces::topFace(last[die].rotation()), data->top[std::size_t(die)]) << "die " << die;
      }
      // Two dice lying face to face have centres one edge apart; the one percent leaves room for
      // rounding.
      EXPECT_GT(platform::distance(last[0].position(), last[1].position()), table_dimensions::kDieSize * 0.99f)
          << "the dice do not overlap";
      for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
          const int values[2] = {a, b};
          for (int die = 0; die < 2; ++die) {
            // The model's turn stands on the right of the product, so it acts inside the die's own
            // frame: the recorded motion stays as it is and only the visible numbers change.
            const platform::Quat model =
                platform::Quat::euler(dice_faces::modelEuler(data->top[std::size_t(die)], values[die]));
            EXPECT_EQ(dice_faces::topFace(last[die].rotation() * model), values[die]) << a << "-" << b;
          }
        }
    }
}

}  // namespace
