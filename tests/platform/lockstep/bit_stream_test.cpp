/*
 * Pins the bit layout of the lockstep byte form, its size limits and what both directions refuse.
 * A record has one Serialize method for writing and reading; whether the stream came from
 * BitStream::writer or BitStream::reader decides the direction. Most tests send a Sample through
 * writeByteForm and readByteForm, while those that need a form the writer would not produce put it
 * together on a BitStream or change finished bytes.
 */
#include "platform/lockstep/bit_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::lockstep;
using Bytes = std::vector<uint8_t>;

// A record that uses every encoding once.
struct Sample {
  bool flag = false;
  int32_t number = 0;
  uint64_t wide = 0;
  float ratio = 0;
  FP amount;
  PlayerRef player;
  EntityRef entity;
  AssetRef asset;
  // For the three optional fields, absent and empty are different values with different forms, and
  // both have to survive the trip.
  std::optional<std::vector<int32_t>> ints;
  std::optional<std::vector<uint8_t>> bytes;
  std::optional<std::string> text;
  // The order of the arguments is the order in the form. Moving a field changes the bytes, and a
  // field left out here would come back with its default value.
  void Serialize(BitStream& s) {
    s.serialize(flag, number, wide, ratio, amount, player, entity, asset, ints, bytes, text);
  }
  bool operator==(const Sample&) const = default;
};

// Uses EXPECT because the ASSERT macros need a function that returns void. On failure the caller
// gets an empty form and the test goes on.
Bytes write(const Sample& sample, size_t capacity = 512) {
  std::string error;
  auto bytes = writeByteForm(sample, capacity, &error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(Bytes{});
}

TEST(BitStream, PacksLeastSignificantBitFirst) {
  BitStream stream = BitStream::writer(16);
  bool on = true, off = false;
  int32_t value = 0x12345678;
  stream.serialize(on, off, value);
  uint64_t wide = 0x0102030405060708ull;
  stream.serialize(wide);
  Bytes bytes = stream.takeBytes();
  // bit 0 = true, bit 1 = false, then 0x12345678 from bit 2 on, then the
  // 64-bit value from bit 34 on, low half first.
  ASSERT_EQ(bytes.size(), 13u);  // 98 bits
  // With the numbers put in: 0x78 << 2 leaves 0xE0 in the first byte, and the true bit makes it
  // 0xE1. The two bits pushed out start the next byte: 0x01 | 0x58 = 0x59.
  EXPECT_EQ(bytes[0], static_cast<uint8_t>(0x01 | ((0x78 << 2) & 0xFF)));
  EXPECT_EQ(bytes[1], static_cast<uint8_t>((0x78 >> 6) | ((0x56 << 2) & 0xFF)));
  BitStream reader = BitStream::reader(bytes);
  // Each starts as the opposite of what is expected, so a read that does nothing fails.
  bool a = false, b = true;
  int32_t back = 0;
  uint64_t wideBack = 0;
  reader.serialize(a, b, back, wideBack);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(back, 0x12345678);
  EXPECT_EQ(wideBack, 0x0102030405060708ull);

  // The low 32 bits of a 64-bit value come first: read as two ints.
  BitStream halves = BitStream::writer(8);
  uint64_t pair = 0xAAAAAAAA'00000005ull;
  halves.serialize(pair);
  Bytes halfBytes = halves.takeBytes();
  BitStream halfReader = BitStream::reader(halfBytes);
  uint32_t low = 0, high = 0;
  halfReader.serialize(low, high);
  EXPECT_EQ(low, 5u);
  EXPECT_EQ(high, 0xAAAAAAAAu);
}

TEST(BitStream, ListsAndStringsCarryPresenceAndCounts) {
  struct Case {
    const char* name;
    Sample sample;
    // Exact length before rounding up to whole bytes. The fixed fields take 353 bits, so the
    // absent case has 356 bits and takes 45 bytes, and the filled one has 564 bits and takes 71.
    size_t bits;
  };
  // In the order of Sample::Serialize. Below, 17 is the presence or null bit plus the 16-bit
  // count; an absent list or string costs its one bit only.
  const size_t fixed = 1 + 32 + 64 + 32 + 64 + 32 + 64 + 64;
  Sample absent;
  absent.ints.reset();
  absent.bytes.reset();
  absent.text.reset();
  Sample empty;
  empty.ints.emplace();
  empty.bytes.emplace();
  empty.text.emplace();
  Sample full;
  full.ints = std::vector<int32_t>{1, -2, 3};
  full.bytes = std::vector<uint8_t>{9, 8};
  full.text = "grüß";  // 6 UTF-8 bytes
  const Case cases[] = {
      {"absent lists, null string", absent, fixed + 1 + 1 + 1},
      {"empty lists and string", empty, fixed + 17 + 17 + 17},
      {"filled", full, fixed + (17 + 3 * 32) + (17 + 2 * 8) + (17 + 6 * 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = write(c.sample);
    EXPECT_EQ(bytes.size(), (c.bits + 7) / 8);
    auto back = readByteForm<Sample>(bytes, 512);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.sample);
  }
  // The null bit of a string is the opposite sense of a list's presence bit.
  BitStream stream = BitStream::writer(4);
  std::optional<std::string> none;
  std::optional<std::vector<int32_t>> missing;
  stream.serialize(none, missing);
  // The string's null bit is 1 for "none" and comes first, the list's presence bit is 0 for
  // "missing": binary 01.
  EXPECT_EQ(stream.takeBytes(), Bytes{0x01});
}

TEST(BitStream, EveryValueReadsBack) {
  Sample sample;
  sample.flag = true;
  sample.number = -123456;
  sample.wide = 0xFEDCBA9876543210ull;
  sample.ratio = 0.625f;
  sample.amount = FP::fromRaw(-131072);
  sample.player = PlayerRef::player(1);
  sample.entity = {3, 9};
  sample.asset = {0x4247000000000001ull};
  sample.ints = std::vector<int32_t>(26, -7);
  sample.bytes = std::vector<uint8_t>{0, 255};
  sample.text = "";
  auto back = readByteForm<Sample>(write(sample), 512);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, sample);
}

TEST(BitStream, WriterRefusesWhatDoesNotFit) {
  Sample sample;
  sample.text = std::string(40, 'x');
  std::string error;
  // The 40 characters alone would fill the 40 bytes, leaving no room for the fixed fields.
  EXPECT_FALSE(writeByteForm(sample, 40, &error));
  EXPECT_EQ(error, "the form does not fit into 40 bytes");

  // One more than a 16-bit count can hold. The capacity of 100000 is large enough for the text, so
  // the count is what gets refused.
  sample.text = std::string(0x10000, 'x');
  EXPECT_FALSE(writeByteForm(sample, 100000, &error));
  EXPECT_NE(error.find("16-bit count"), std::string::npos);

  sample.text = std::string("\xC3", 1);  // half a character
  EXPECT_FALSE(writeByteForm(sample, 512, &error));
  EXPECT_EQ(error, "a string is not valid UTF-8");
}

TEST(BitStream, ReaderRefusesMalformedForms) {
  Sample sample;
  sample.ints = std::vector<int32_t>{1, 2, 3};
  sample.text = "abc";
  const Bytes good = write(sample);
  std::string error;

  // Every shorter prefix must fail, including those that end between two fields, as no field may
  // quietly keep its default.
  for (size_t length = 0; length < good.size(); ++length) {
    Bytes cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
    EXPECT_FALSE(readByteForm<Sample>(cut, 512, &error)) << length;
  }

  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(readByteForm<Sample>(longer, 512, &error));
  EXPECT_EQ(error, "the form goes on for 1 byte after the record");

  // The form ends inside its last byte (507 bits); a set padding bit is refused.
  Bytes padded = good;
  padded.back() |= 0x80;
  EXPECT_FALSE(readByteForm<Sample>(padded, 512, &error));

  // The form itself is good; the reader's own limit, one byte below its length, refuses it.
  EXPECT_FALSE(readByteForm<Sample>(good, good.size() - 1, &error));
  EXPECT_NE(error.find("more than the"), std::string::npos);
}

TEST(BitStream, CountsLargerThanWhatFollowsAreRefusedBeforeReading) {
  // A present list claiming 65535 ints in a few bytes: refused from the count
  // alone, nothing is allocated for it.
  BitStream stream = BitStream::writer(8);
  bool present = true;
  uint16_t count = 0xFFFF;
  stream.serialize(present, count);
  Bytes bytes = stream.takeBytes();
  // The bit and the count take 17 of these 48 bits, so 31 are left, less than a single int.
  bytes.resize(6, 0);
  BitStream reader = BitStream::reader(bytes);
  std::optional<std::vector<int32_t>> list;
  reader.serialize(list);
  EXPECT_FALSE(reader.ok());
  EXPECT_NE(reader.error().find("a count of 65535"), std::string::npos);
  EXPECT_TRUE(!list || list->empty());

  // Forms with a 32-bit count of their own are checked alike.
  BitStream wide = BitStream::writer(8);
  uint32_t huge = 0x80000000u;
  wide.serialize(huge);
  Bytes wideBytes = wide.takeBytes();
  BitStream wideReader = BitStream::reader(wideBytes);
  size_t count32 = 0;
  // The arguments are the count, its width in bits and the least bits per item. 0x80000000 items
  // of 96 bits would wrap to 0 in 32-bit arithmetic and seem to fit, so the check needs a wider
  // product.
  EXPECT_FALSE(wideReader.count(count32, 32, 96));
  EXPECT_EQ(count32, 0u);
  BitStream small = BitStream::writer(8);
  // The writer is held to the same rule: a count that is too large is refused, not cut down to 16
  // bits.
  size_t tooMany = 0x10000;
  EXPECT_FALSE(small.count(tooMany, 16, 1));
  EXPECT_EQ(small.error(), "a list of 65536 items does not fit a 16-bit count");
}

TEST(BitStream, ReaderRefusesInvalidUtf8) {
  // In order: a cut-off character, an overlong form, a surrogate, a value above U+10FFFF and a
  // byte that UTF-8 never uses.
  const std::vector<std::string> bad = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"};
  for (const std::string& text : bad) {
    // Put together by hand, field by field as a string is laid out, because writeByteForm refuses
    // such texts itself.
    BitStream stream = BitStream::writer(16);
    bool isNull = false;
    size_t count = text.size();
    stream.serialize(isNull);
    stream.count(count, 16, 8);
    for (char c : text) {
      uint8_t byte = static_cast<uint8_t>(c);
      stream.serialize(byte);
    }
    Bytes bytes = stream.takeBytes();
    BitStream reader = BitStream::reader(bytes);
    std::optional<std::string> back;
    reader.serialize(back);
    EXPECT_FALSE(reader.ok()) << text.size();
  }
  EXPECT_TRUE(isValidUtf8(Bytes{0xF0, 0x9F, 0x8E, 0xB2}));  // a die, 4 bytes
}

// The limits themselves: the longest list a 16-bit count holds, the highest
// code point, and a form that ends on a byte boundary.
TEST(BitStream, ReadsBackAtItsLimits) {
  Sample longest;
  longest.bytes = std::vector<uint8_t>(0xFFFF, 0xA5);
  longest.text = "\xF4\x8F\xBF\xBF";  // U+10FFFF
  // The default capacity of 512 is far too small here: the list alone takes 65535 bytes.
  const Bytes bytes = write(longest, 70000);
  auto back = readByteForm<Sample>(bytes, 70000);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, longest);
  EXPECT_TRUE(isValidUtf8(Bytes{0xF4, 0x8F, 0xBF, 0xBF}));
  EXPECT_FALSE(isValidUtf8(Bytes{0xF4, 0x90, 0x80, 0x80}));  // U+110000

  struct Aligned {
    int32_t value = 0;
    void Serialize(BitStream& s) { s.serialize(value); }
  };
  std::string error;
  auto four = writeByteForm(Aligned{-5}, 8, &error);
  ASSERT_TRUE(four) << error;
  ASSERT_EQ(four->size(), 4u);
  EXPECT_TRUE(readByteForm<Aligned>(*four, 8));
  // The record fills its 4 bytes exactly, so there are no padding bits to check. The extra byte is
  // zero and can only be noticed by its presence.
  Bytes withZero = *four;
  withZero.push_back(0);
  EXPECT_FALSE(readByteForm<Aligned>(withZero, 8, &error));
  EXPECT_EQ(error, "the form goes on for 1 byte after the record");
}

}  // namespace
