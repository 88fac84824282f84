/*
 * Checks the byte forms of the two start records, RuntimeConfig and RuntimePlayer: their exact
 * sizes, the place of single fields, the way back to an equal record, and the refusal of input
 * that does not fit the form. Fields are packed by the bit with no padding between them, so sizes
 * are worked out in bits and rounded up to whole bytes. Forms that should succeed mostly go
 * through written() and readBack(), which fail the test on an error; where a refusal is expected
 * the converters are called directly and their error text is looked at.
 */
#include "simulation/runtime_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lockstep/random_source.h"
#include "sim_fixture.h"
#include "simulation/runtime_player.h"

namespace {

using namespace simtest;
using platform::lockstep::BitStream;
using Bytes = std::vector<uint8_t>;

// A refused record fails the test with its reason, but the caller still gets an empty form and
// carries on, so no empty optional is dereferenced.
Bytes written(const RuntimeConfig& config) {
  std::string error;
  auto bytes = RuntimeConfig::ToByteArray(config, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(Bytes{});
}

// As in written(), a failure is noted and a default record returned, so the comparison in the
// caller may fail as well.
RuntimeConfig readBack(const Bytes& bytes) {
  std::string error;
  auto config = RuntimeConfig::FromByteArray(bytes, &error);
  EXPECT_TRUE(config) << error;
  return config.value_or(RuntimeConfig{});
}

TEST(RuntimeConfigForm, StandardArraysAndA17ByteNameTake277Bytes) {
  RuntimeConfig config;
  config.botname = std::string(17, 'n');
  // 2079 + 136 = 2215 bits, which is 276.9 bytes and rounds up to 277.
  EXPECT_EQ(written(config).size(), 277u);  // 2079 + 8 x 17 bits
  // The name's bytes are what counts, not its characters.
  config.botname = "Jürgen-Ångstrom";  // 15 characters, 17 bytes
  EXPECT_EQ(written(config).size(), 277u);
  config.botname.reset();
  // Only the 16 bits of the count go; the flag that tells null from empty stays. That leaves 2063
  // bits, or 258 bytes.
  EXPECT_EQ(written(config).size(), (2079u - 16 + 7) / 8);  // a null name has no count
}

TEST(RuntimeConfigForm, FillRoomCooldownOfTwoSecondsIsRaw131072) {
  RuntimeConfig config;
  config.FillRoomCooldown = FP::fromInt(2);
  Bytes bytes = written(config);
  // Seed, Map, SimulationConfig, ConfigAssets, IsLoadedGame, GOAPBot,
  // BotPrototypeRef, OnlineGame, FillRoomWithBots come first: 355 bits.
  BitStream reader = BitStream::reader(bytes);
  uint64_t skip = 0;
  // Each read overwrites skip; only the reader's position matters. The widths follow the order of
  // the fields in the form, so a field added ahead of FillRoomCooldown needs its width here.
  for (int bits : {32, 64, 64, 64, 1, 64, 64, 1, 1}) reader.bits(skip, bits);
  uint64_t low = 0, high = 0;
  reader.bits(low, 32);
  reader.bits(high, 32);
  // The fixed-point number has 16 fraction bits: 2 x 65536 = 131072. It is read as two halves, the
  // low one first.
  EXPECT_EQ(low, 131072u);
  EXPECT_EQ(high, 0u);
}

// Null and empty are different values here, and the form has to keep them apart.
TEST(RuntimeConfigForm, NullAndEmptyNamesReadBackAsWritten) {
  RuntimeConfig config;
  config.botname.reset();
  EXPECT_FALSE(readBack(written(config)).botname.has_value());
  config.botname = "";
  auto back = readBack(written(config)).botname;
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "");
}

TEST(RuntimeConfigForm, ArraysOfOtherLengthsReadBackWithThoseLengths) {
  RuntimeConfig config;
  // A fresh match has 26 points; 30 shows that the reader goes by the stored count. The other
  // three arrays cover empty, null and a single entry.
  config.point = std::vector<int32_t>(30, 1);
  config.home = std::vector<int32_t>{};
  config.dice.reset();
  config.diceUsed = std::vector<uint8_t>{1};
  RuntimeConfig back = readBack(written(config));
  EXPECT_EQ(back.point, config.point);
  ASSERT_TRUE(back.home.has_value());
  EXPECT_TRUE(back.home->empty());
  EXPECT_FALSE(back.dice.has_value());
  EXPECT_EQ(back.diceUsed, config.diceUsed);
}

TEST(RuntimeConfigForm, EveryFieldReadsBack) {
  RuntimeConfig config = freshMatch();
  config.IsLoadedGame = true;
  config.OnlineGame = true;
  config.FillRoomWithBots = true;
  config.FillRoomCooldown = FP::fromInt(2);
  config.KILevelWhite = 3;
  config.KILevelBlack = 2;
  // 0.75 and -0.25 are exact in binary, so the comparison at the end does not hang on rounding.
  config.KIAggroWhite = 0.75f;
  config.KIAggroBlack = -0.25f;
  config.home = std::vector<int32_t>{1, 2};
  config.dice = std::vector<int32_t>{6, 6, 6, 6};
  config.diceUsed = std::vector<uint8_t>{1, 0, 1, 0};
  config.pasch = true;
  config.botname = "Nora";
  config.botavatar = 12;
  config.color0 = 1;
  config.color1 = 0;
  config.Crawford = 1;
  config.Forced0 = 3;
  config.Forced1 = 5;
  config.TimePerGame = true;
  config.MaxTime = 36000;
  config.CubeMultiplier = 64;
  config.CubeColor = 1;
  config.SelfPlay = true;
  config.ExpertMode = true;
  config.Seed = -999999;
  EXPECT_EQ(readBack(written(config)), config);
}

TEST(RuntimeConfigForm, TheLongestBotNameFitsAndALongerOneIsRefused) {
  RuntimeConfig config;
  config.botname = std::string(RuntimeConfig::kMaxBotNameBytes, 'a');
  // The limit is 764 bytes: 2079 + 8 x 764 = 8191 bits, one short of the buffer's 8192. A 765th
  // byte would need 8199.
  EXPECT_EQ(written(config).size(), RuntimeConfig::kBufferBytes);
  // One byte more does not fit; neither does a two-byte character at the end:
  // the writer refuses the record rather than cutting the character.
  std::string error;
  for (std::string name : {std::string(765, 'a'), std::string(763, 'a') + "é"}) {
    config.botname = name;
    EXPECT_FALSE(RuntimeConfig::ToByteArray(config, &error)) << name.size();
    EXPECT_EQ(error, "the form does not fit into 1024 bytes");
  }
  // 762 + 2 = 764 bytes, so a name ending in a two-byte character may still fill the form to the
  // limit.
  config.botname = std::string(762, 'a') + "é";
  EXPECT_EQ(readBack(written(config)).botname, config.botname);
  // 0xE2 opens a three-byte character and only one byte follows. The name is short, so the refusal
  // is about its encoding, not its size.
  config.botname = std::string("\xE2\x82", 2);  // a character cut short
  EXPECT_FALSE(RuntimeConfig::ToByteArray(config, &error));
  EXPECT_EQ(error, "a string is not valid UTF-8");
}

TEST(RuntimePlayerForm, ReadsBackAsWritten) {
  RuntimePlayer player;
  player.PrototypeRef = EditorAssets::HumanPrototype;
  player.BackendID = "7F3A22C1D0E5B9A4";
  player.DisplayName = "Zoë";
  player.BackendAvatar = 5;
  player.Color = 1;
  player.id = 1;
  std::string error;
  auto bytes = RuntimePlayer::ToByteArray(player, &error);
  ASSERT_TRUE(bytes) << error;
  // Each text has 17 bits ahead of its bytes, and "Zoë" takes 4 bytes. The sum is 386 bits, which
  // rounds up to 49 bytes.
  EXPECT_EQ(bytes->size(), (64 + 32 + (17 + 16 * 8) + (17 + 4 * 8) + 96 + 7) / 8u);
  auto back = RuntimePlayer::FromByteArray(*bytes, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, player);

  RuntimePlayer anonymous;  // null names stay null
  back = RuntimePlayer::FromByteArray(*RuntimePlayer::ToByteArray(anonymous));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->BackendID.has_value());
  EXPECT_FALSE(back->DisplayName.has_value());

  // The text alone is as large as the whole buffer, which leaves no room for the other fields.
  player.DisplayName = std::string(RuntimePlayer::kBufferBytes, 'x');
  EXPECT_FALSE(RuntimePlayer::ToByteArray(player, &error));
  EXPECT_EQ(error, "the form does not fit into 8192 bytes");
}

TEST(StartRecordReaders, RefuseShortLongAndOversizedForms) {
  RuntimeConfig config = freshMatch();
  config.botname = "Liam";
  const Bytes good = written(config);
  std::string error;
  for (size_t length = 0; length < good.size(); ++length) {
    Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
    // Cleared on each pass, or the reason from the length before would satisfy the check below.
    error.clear();
    EXPECT_FALSE(RuntimeConfig::FromByteArray(cut, &error)) << length;
    EXPECT_FALSE(error.empty());
  }
  Bytes oversized(RuntimeConfig::kBufferBytes + 1, 0);
  EXPECT_FALSE(RuntimeConfig::FromByteArray(oversized, &error));
  EXPECT_EQ(error, "the form has 1025 bytes, more than the 1024 its buffer holds");

  // The count of `point` (bits 580..595) raised to 65535: far more than follows.
  Bytes inflated = good;
  // Sets the upper four bits of byte 72, all of byte 73 and the lower four of byte 74, as bits
  // count from the lowest in each byte. The other bits stay as written.
  for (size_t bit = 580; bit < 596; ++bit) inflated[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
  EXPECT_FALSE(RuntimeConfig::FromByteArray(inflated, &error));
  // Looking for the count in the text shows that the reader stopped at this array and not at some
  // later field.
  EXPECT_NE(error.find("a count of 65535"), std::string::npos);

  RuntimePlayer player;
  player.DisplayName = "Ann";
  Bytes playerBytes = *RuntimePlayer::ToByteArray(player);
  playerBytes.pop_back();
  EXPECT_FALSE(RuntimePlayer::FromByteArray(playerBytes, &error));
  EXPECT_FALSE(RuntimePlayer::FromByteArray(Bytes(RuntimePlayer::kBufferBytes + 1, 0), &error));
}

// Thousands of random, truncated and bit-flipped inputs: a reader either
// refuses them with a reason or reads a record whose byte form is exactly
// the input (the form is canonical). The sanitizers watch for reads out of
// bounds.
TEST(StartRecordReaders, SurviveRandomInput) {
  // A fixed seed makes each run try the same inputs, so a failure can be repeated.
  platform::lockstep::RandomSource random(20240601);
  RuntimeConfig config = freshMatch();
  config.botname = "Emma";
  RuntimePlayer player;
  player.DisplayName = "Ann";
  player.BackendID = "B0";
  const Bytes configForm = written(config);
  const Bytes playerForm = *RuntimePlayer::ToByteArray(player);

  // Both readers get each input, whichever record it was made from. Writing an accepted record
  // back must give the same bytes, so stray bits that a reader ignored would show up here.
  auto check = [](const Bytes& input) {
    std::string error;
    if (auto read = RuntimeConfig::FromByteArray(input, &error)) EXPECT_EQ(RuntimeConfig::ToByteArray(*read), input);
    else EXPECT_FALSE(error.empty());
    error.clear();
    if (auto read = RuntimePlayer::FromByteArray(input, &error)) EXPECT_EQ(RuntimePlayer::ToByteArray(*read), input);
    else EXPECT_FALSE(error.empty());
  };

  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes input;
    switch (round % 3) {
      case 0: {  // random bytes of a random length
        // Lengths can go beyond the 1024 bytes of a config's buffer, so the size check is tried
        // too.
        input.resize(static_cast<size_t>(random.random2(0, 1100)));
        for (auto& byte : input) byte = static_cast<uint8_t>(random.random2(0, 255));
        break;
      }
      case 1: {  // a valid form, cut short
        // The form changes with odd and even rounds, independently of the case: round 1 cuts the
        // config and round 4 the player.
        const Bytes& form = round % 2 ? configForm : playerForm;
        input.assign(form.begin(), form.begin() + random.random2(0, static_cast<int32_t>(form.size())));
        break;
      }
      default: {  // a valid form with a few bits flipped
        input = round % 2 ? configForm : playerForm;
        // The same bit can be drawn twice, which restores it.
        for (int flips = random.random2(1, 4); flips > 0; --flips) {
          int32_t bit = random.random2(0, static_cast<int32_t>(input.size() * 8) - 1);
          input[static_cast<size_t>(bit / 8)] ^= static_cast<uint8_t>(1u << (bit % 8));
        }
      }
    }
    check(input);
    accepted += RuntimeConfig::FromByteArray(input).has_value() || RuntimePlayer::FromByteArray(input).has_value();
  }
  EXPECT_GT(accepted, 0);  // some flipped forms are still records, and they were checked
}

}  // namespace
