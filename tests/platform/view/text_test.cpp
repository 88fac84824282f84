/*
 * Checks the drawing of text in several scripts, the parsing of markup, UTF-8 decoding and the
 * loading of PNG pictures. The text tests use the fonts, target and painter that ViewTest sets up
 * for each test, and judge results by widths and inked pixels instead of stored pictures. The
 * picture tests write real files and read them back. Bad input is expected to give placeholder
 * pictures or replacement characters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/view/rich_text.h"
#include "platform/view/utf8.h"
#include "support/log_capture.h"
#include "view_fixture.h"

using namespace platform;
using viewtest::ViewTest;

namespace {

class TextTest : public ViewTest {};

TEST_F(TextTest, SampleSheet) {
  target->clear(Color::white());
  TextStyle style;
  style.size = 28;
  float y = 10;
  for (const char* line :
       {"English: Backgammon", "Русский: Нарды и кости", "Türkçe: Tavla oyunu ğüşıöç İ", "فارسی: تخته نرد"}) {
    TextStyle s = style;
    // The Persian line is the only one of the four whose first byte is 0xD9; the Russian one
    // starts with 0xD0 and the others with ASCII letters.
    s.rightToLeft = std::string_view(line).starts_with("\xd9");
    RenderedText r = text.render(line, s, 620, 0);
    painter->drawImage(r.image, {10, y, float(r.image.width()), float(r.image.height())});
    y += 50;
  }
  ASSERT_TRUE(target->savePng(viewtest::screenshotPath("text_sample")));
}

}  // namespace

namespace {

using namespace platform;

TEST_F(TextTest, PersianIsShapedAndRunsRightToLeft) {
  ASSERT_TRUE(text.canShape());
  TextStyle style;
  style.size = 64;
  // "با": beh (a dot below the line) then alef. Right to left, beh stands on the right.
  const RenderedText word = text.render("\xD8\xA8\xD8\xA7", style);
  ASSERT_FALSE(word.image.empty());
  ASSERT_TRUE(word.image.savePng(viewtest::screenshotPath("text_persian_word")));
  const Image& image = word.image;
  // The lowest inked row belongs to beh's dot: where is it?
  int lowest = -1;
  for (int y = image.height() - 1; y >= 0 && lowest < 0; --y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y).a > 128) lowest = y;
  ASSERT_GE(lowest, 0);
  long sum = 0, n = 0;
  // Averages x over the lowest inked row and the three above it. That row has ink, so n is at
  // least 1 at the division.
  for (int y = lowest - 3; y <= lowest; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y).a > 128) {
        sum += x;
        ++n;
      }
  EXPECT_GT(double(sum) / double(n), image.width() / 2.0) << "the first letter is drawn on the right";
  // Joined letters take less room than the same letters standing alone.
  const float joined =
      text.preferredWidth("\xD9\x86\xD8\xB1\xD8\xAF\xD8\xA8\xD8\xA7\xD8\xB2\xDB\x8C", style);  // نردبازی
  float alone = 0;
  for (const char* letter : {"\xD9\x86", "\xD8\xB1", "\xD8\xAF", "\xD8\xA8", "\xD8\xA7", "\xD8\xB2", "\xDB\x8C"})
    alone += text.preferredWidth(letter, style);
  EXPECT_LT(joined, alone * 0.92f);
}

TEST_F(TextTest, RussianAndTurkishLettersHaveGlyphs) {
  TextStyle style;
  style.size = 40;
  // Every letter draws ink of its own (no empty or missing-glyph boxes of one shape).
  for (const char* letter : {"Ж", "щ", "Ы", "ё", "ğ", "ş", "ı", "İ", "Ç", "ö"}) {
    const RenderedText r = text.render(letter, style);
    ASSERT_FALSE(r.image.empty()) << letter;
    int ink =
        viewtest::countPixels(r.image, 0, 0, r.image.width(), r.image.height(), [](Color c) { return c.a > 128; });
    EXPECT_GT(ink, 20) << letter;
  }
  // A missing-glyph box could also pass the ink count. Two letters that both fell back to it would
  // have equal widths, so these must differ.
  EXPECT_NE(text.preferredWidth("ı", style), text.preferredWidth("İ", style));
}

TEST_F(TextTest, WrapBestFitAndMarkupOnlyWhenAsked) {
  TextStyle style;
  style.size = 30;
  const RenderedText wrapped = text.render("one two three four five six seven", style, 200);
  EXPECT_GT(wrapped.lineCount, 2);
  EXPECT_EQ(wrapped.image.width(), 200);
  // The size of 30 stays in the style, yet best fit chooses between 8 and 60; the title has to
  // shrink below 30 to fit 300 by 40.
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 60;
  const RenderedText fitted = text.render("A long title that must fit", style, 300, 40);
  EXPECT_TRUE(fitted.fits);
  EXPECT_LT(fitted.fontSize, 30);
  EXPECT_GE(fitted.fontSize, 8);

  TextStyle plain;
  plain.size = 30;
  plain.color = Color::black();
  const float withTags = text.preferredWidth("<color=#FF0000>red</color>", plain);
  plain.richText = true;
  // Read as plain text the string has 26 characters, read as markup only the 3 of "red".
  EXPECT_LT(text.preferredWidth("<color=#FF0000>red</color>", plain), withTags * 0.5f)
      << "markup read only in rich text";
  const RenderedText red = text.render("<color=#FF0000>red</color>", plain);
  EXPECT_GT(viewtest::countPixels(red.image, 0, 0, red.image.width(), red.image.height(),
                                  [](Color c) { return c.a > 200 && c.r > 200 && c.g < 60; }),
            20);
}

TEST(RichTextTest, TagsNestAndBrokenOnesStayText) {
  const auto spans = parseRichText("a<b>b<color=#00FF00>c</color></b><i>d<color=#12>e", Color::black(), false);
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0].text, U"a");
  EXPECT_TRUE(spans[1].bold);
  EXPECT_EQ(spans[2].color, Color::hex(0x00FF00));
  EXPECT_TRUE(spans[2].bold);
  EXPECT_EQ(spans[3].text, U"<i>d<color=#12>e") << "unknown and malformed tags are text";
  EXPECT_FALSE(spans[3].bold);
}

TEST(Utf8Test, BrokenInputDecodesToReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // "a\xFF" and "b" are separate literals because a hex escape takes every hex digit that follows,
  // and b is one. The number of replacement characters matters too: the cut-off E2 82 gives one,
  // the overlong C0 AF two.
  const Case cases[] = {
      {"ok", U"ok"},
      {"\xD9\x86", U"\u0646"},
      {"\xF0\x9F\x8E\xB2", U"\U0001F3B2"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xE2\x82", U"\uFFFD"},        // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},  // an overlong form
      {"\xED\xA0\x80", U"\uFFFD"},    // a surrogate
      {"\xE2(x", U"\uFFFD(x"},        // a lead byte without its continuation
  };
  for (const Case& c : cases) EXPECT_EQ(utf8::decode(c.bytes), c.expected) << c.bytes;
  EXPECT_EQ(utf8::encode(U"\u0646\U0001F3B2"), "\xD9\x86\xF0\x9F\x8E\xB2");
  // The length counts characters, not bytes: ü takes two bytes, so the first three bytes would be
  // only "Tü".
  EXPECT_EQ(utf8::prefix("Türkçe", 3), "Tür");
}

TEST(ImageTest, PngRoundTripAndPlaceholderForBadPictures) {
  Image picture(3, 2, Color::hex(0x102030));
  // The last pixel of a picture that is not square shows up swapped axes, and its alpha of 128
  // shows whether colours survive partial transparency unchanged.
  picture.setPixel(2, 1, Color{200, 100, 50, 128});
  const std::string path = viewtest::screenshotPath("image_round_trip");
  ASSERT_TRUE(picture.savePng(path));
  const Image loaded = Image::loadPng(path);
  ASSERT_FALSE(loaded.isPlaceholder());
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.pixel(2, 1), (Color{200, 100, 50, 128}));
  EXPECT_EQ(loaded.pixel(0, 0), Color::hex(0x102030));

  const std::uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  for (const Image& bad :
       {Image::fromPngBytes(garbage), Image::loadPng("/no/such/file.png"), Image::fromPngBytes({})}) {
    EXPECT_TRUE(bad.isPlaceholder());
    EXPECT_EQ(bad.width(), Image::kPlaceholderSize);
    EXPECT_EQ(bad.pixel(0, 0), (Color{255, 0, 255, 255}));
  }
  EXPECT_FALSE(Image().savePng(path)) << "an empty image is not saved";
}

// A small real PNG whose header is rewritten to claim another size (with a
// correct checksum, so only the size makes it suspicious). Each size has a file
// of its own: the cases run side by side in separate processes.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
  const std::string path =
      viewtest::screenshotPath("image_claiming_" + std::to_string(width) + "x" + std::to_string(height));
  EXPECT_TRUE(Image(3, 3, Color::hex(0x336699)).savePng(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(bytes.size(), 33u) << "the PNG header is there";
  // EXPECT_GE does not leave the function, and put would write past the end of a shorter vector:
  // the last byte it touches is at index 32.
  if (bytes.size() < 33) return {};
  auto put = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  };
  // The width follows 8 signature bytes, 4 length bytes and 4 of the chunk type. The 13 data bytes
  // end at 28, so the checksum goes to 29.
  put(16, width);
  put(20, height);
  std::uint32_t crc = 0xffffffffu;  // over "IHDR" and its 13 data bytes
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= bytes[i];
    // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put(29, ~crc);
  return bytes;
}

struct OversizedPng {
  const char* name;
  std::uint32_t width, height;
};

void PrintTo(const OversizedPng& c, std::ostream* out) { *out << c.name; }

class PicturesAboveTheLimit : public ::testing::TestWithParam<OversizedPng> {};

TEST_P(PicturesAboveTheLimit, AreRefusedBeforeDecoding) {
  const std::vector<std::uint8_t> bytes = pngClaiming(GetParam().width, GetParam().height);
  const std::string path = viewtest::screenshotPath(std::string("oversized_") + GetParam().name);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before loadPng reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  LogCapture log;
  for (const Image& image : {Image::fromPngBytes(bytes), Image::loadPng(path)}) {
    EXPECT_TRUE(image.isPlaceholder());
  }
  ASSERT_EQ(log.lines.size(), 2u);
  for (const std::string& line : log.lines) EXPECT_NE(line.find("larger than allowed"), std::string::npos) << line;
}

// 9000 by 1 has only 9000 pixels, so a limit on the area alone would let it pass, while 8192 by
// 8192 comes to 67,108,864. The names become parts of test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(Sizes, PicturesAboveTheLimit,
                         ::testing::Values(OversizedPng{"Huge", 20000, 20000}, OversizedPng{"TooWide", 9000, 1},
                                           OversizedPng{"TooTall", 1, 9000}, OversizedPng{"TooManyPixels", 8192, 8192}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, PicturesWithinTheLimitLoadAndTooManyBytesAreRefused) {
  // The same rewriting with the true size must load, which shows that the refusals above do not
  // come from a wrong checksum.
  EXPECT_FALSE(Image::fromPngBytes(pngClaiming(3, 3)).isPlaceholder());
  std::vector<std::uint8_t> big = pngClaiming(3, 3);
  // The header still claims 3 by 3 after the zero bytes are added; it is the length that is now
  // one byte over the limit.
  big.resize(Image::kMaxPngBytes + 1);
  LogCapture log;
  EXPECT_TRUE(Image::fromPngBytes(big).isPlaceholder());
  EXPECT_TRUE(log.contains("larger than"));
}

}  // namespace
