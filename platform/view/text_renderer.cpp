/*
 * Lays out and draws text of mixed direction and style into an image. The text becomes one flat
 * character array with a span index per character; it is broken into lines, each line is split
 * into runs of one direction and one span, and the runs are put in visual order and measured.
 * render() first picks a size through fittedSize(), which lays the text out once per trial, then
 * lays it out again at that size and draws it run by run.
 */
#include "platform/view/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/view/font_library.h"
#include "platform/view/rich_text.h"
#include "platform/view/utf8.h"

namespace platform {
namespace {

enum class Direction { Neutral, LeftToRight, RightToLeft };

bool isDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9); }

bool isRightToLeftLetter(char32_t c) {
  // Must come first: the digits from 0x660 and 0x6F0 lie inside the right-to-left range below.
  if (isDigit(c)) return false;
  if (c == 0x60C || c == 0x61B || c == 0x640) return false;  // comma, semicolon and tatweel are neutral
  return (c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isLeftToRightLetter(char32_t c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin letters but
  // have no direction.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF);
}

Direction classify(char32_t c) {
  if (isRightToLeftLetter(c)) return Direction::RightToLeft;
  // Digits count as left to right because numbers are read that way even inside right-to-left
  // text.
  if (isDigit(c) || isLeftToRightLetter(c)) return Direction::LeftToRight;
  return Direction::Neutral;
}

const char* scriptOf(std::u32string_view text) {
  // The first character of a known script decides for the whole text; spaces, punctuation and
  // ASCII digits alone give "Zyyy", the code for no particular script.
  for (char32_t c : text) {
    if (c >= 0x600 && c <= 0x8FF) return "Arab";
    if (c >= 0xFB50 && c <= 0xFEFF) return "Arab";
    if (c >= 0x590 && c <= 0x5FF) return "Hebr";
    if (c >= 0x400 && c <= 0x52F) return "Cyrl";
    if (c >= 0x370 && c <= 0x3FF) return "Grek";
    if (isLeftToRightLetter(c)) return "Latn";
  }
  return "Zyyy";
}

// Control characters other than line breaks would draw as boxes.
char32_t cleaned(char32_t c) { return (c < 0x20 && c != '\n') || c == 0x7F ? U' ' : c; }

}  // namespace

// A stretch of one line with a single direction and a single span, so it can be shaped and drawn
// in one call. The characters stay in reading order; the direction set on the font turns them.
struct TextRenderer::Run {
  std::u32string text;
  Color color;
  bool bold = false;
  bool rightToLeft = false;
  float width = 0;
};

struct TextRenderer::Line {
  std::vector<Run> runs;  // in visual order, left to right
  float width = 0;
};

struct TextRenderer::Layout {
  std::vector<Line> lines;
  int size = 0;
  float lineSkip = 0;
  float width = 0;  // the widest line
  bool paragraphRightToLeft = false;
  bool wordTooWide = false;
};

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

float TextRenderer::measure(std::u32string_view text, bool bold, bool rightToLeft, int size) {
  TTF_Font* font = fonts_.font(size, bold);
  if (!font || text.empty()) return 0;
  // Direction and script stay set on the font, so they are set again before each measuring and
  // drawing. canShape_ turns false at the first failure, so the warning is logged once.
  if (TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) != 0 && canShape_) {
    canShape_ = false;
    log::write(log::Level::Warning,
               "Text: the text library shapes without HarfBuzz; right-to-left runs are not shaped");
  }
  TTF_SetFontScriptName(font, scriptOf(text));
  int w = 0, h = 0;
  TTF_SizeUTF8(font, utf8::encode(text).c_str(), &w, &h);
  return float(w);
}

// Keeps the characters apart from their styles, so that lines and words can be found across span
// borders. chars and spanOf must stay the same length.
struct TextRenderer::SpannedText {
  std::vector<TextSpan> spans;
  std::u32string chars;
  std::vector<std::size_t> spanOf;  // per character, the index of its span
};

namespace {

// Paragraph direction: set by the style, else that of the first strong letter.
bool paragraphIsRightToLeft(std::u32string_view chars, const TextStyle& style) {
  // The style can only force right to left; otherwise the first character that is not neutral
  // decides, and digits count as left to right here.
  if (style.rightToLeft) return true;
  for (char32_t c : chars)
    if (classify(c) != Direction::Neutral) return classify(c) == Direction::RightToLeft;
  return false;
}

// Each character's direction: neutrals between two equal sides take that
// side, others the paragraph's.
std::vector<Direction> resolvedDirections(std::u32string_view line, bool paragraphRightToLeft) {
  std::vector<Direction> resolved(line.size());
  for (std::size_t k = 0; k < line.size(); ++k) resolved[k] = classify(line[k]);
  const Direction paragraph = paragraphRightToLeft ? Direction::RightToLeft : Direction::LeftToRight;
  for (std::size_t k = 0; k < resolved.size();) {
    if (resolved[k] != Direction::Neutral) {
      ++k;
      continue;
    }
    std::size_t n = k;
    while (n < resolved.size() && resolved[n] == Direction::Neutral) ++n;
    // The character before k is already resolved, since the loop goes from left to right and fills
    // each neutral stretch before moving on.
    const Direction before = k > 0 ? resolved[k - 1] : paragraph;
    const Direction after = n < resolved.size() ? resolved[n] : paragraph;
    // In a right-to-left paragraph the space in "abc def" becomes left to right, so the phrase
    // stays one run; a space between "abc" and a Hebrew word becomes right to left.
    const Direction side = before == after ? before : paragraph;
    for (std::size_t m = k; m < n; ++m) resolved[m] = side;
    k = n;
  }
  return resolved;
}

}  // namespace

TextRenderer::SpannedText TextRenderer::spannedText(std::string_view text, const TextStyle& style) {
  SpannedText result;
  result.spans =
      style.richText ? parseRichText(text, style.color, style.bold) : plainSpans(text, style.color, style.bold);
  for (std::size_t s = 0; s < result.spans.size(); ++s)
    for (char32_t c : result.spans[s].text) {
      result.chars.push_back(cleaned(c));
      result.spanOf.push_back(s);
    }
  return result;
}

float TextRenderer::widthOf(const SpannedText& text, std::size_t begin, std::size_t end, int size) {
  float width = 0;
  std::size_t start = begin;
  // Goes on to i == end so that the last piece is measured too; the test for end comes first and
  // keeps spanOf from being read past the range.
  for (std::size_t i = begin; i <= end; ++i) {
    if (i == end || text.spanOf[i] != text.spanOf[start]) {
      if (i > start) {
        const std::u32string_view piece(text.chars.data() + start, i - start);
        bool rtl = false;
        // One right-to-left letter makes the whole piece be measured as right to left.
        for (char32_t c : piece) rtl = rtl || classify(c) == Direction::RightToLeft;
        width += measure(piece, text.spans[text.spanOf[start]].bold, rtl, size);
      }
      start = i;
    }
  }
  return width;
}

std::vector<TextRenderer::LineRange> TextRenderer::breakLines(const SpannedText& text, bool wrap, float boxWidth,
                                                              int size, bool& wordTooWide) {
  const std::u32string& chars = text.chars;
  std::vector<LineRange> lineRanges;
  std::size_t lineStart = 0, i = 0;
  float lineWidth = 0;
  // Runs once more at i == chars.size() to close the last line. Empty text therefore gives one
  // empty line, and "a\n" gives two: 0 to 1 and the empty 2 to 2.
  while (i <= chars.size()) {
    if (i == chars.size() || chars[i] == U'\n') {
      lineRanges.emplace_back(lineStart, i);
      lineStart = i + 1;
      lineWidth = 0;
      ++i;
      continue;
    }
    // Each step takes the spaces and the word after them together, and at least one character, so
    // the loop always moves on.
    std::size_t spaceEnd = i;
    while (spaceEnd < chars.size() && chars[spaceEnd] == U' ') ++spaceEnd;
    std::size_t wordEnd = spaceEnd;
    while (wordEnd < chars.size() && chars[wordEnd] != U' ' && chars[wordEnd] != U'\n') ++wordEnd;
    const float spaces = widthOf(text, i, spaceEnd, size), word = widthOf(text, spaceEnd, wordEnd, size);
    // With a box of 100, a line at 60, a space of 5 and a word of 40 make 105, so the word starts
    // a new line of width 40. Without the lineWidth > 0 test, a word too wide for the box would
    // first leave an empty line before it.
    if (wrap && lineWidth > 0 && lineWidth + spaces + word > boxWidth) {
      lineRanges.emplace_back(lineStart, i);
      lineStart = spaceEnd;  // the spaces at the break vanish
      lineWidth = word;
    } else {
      lineWidth += spaces + word;
    }
    // Words are never split; the flag tells fittedSize() to try a smaller size and render() to
    // report that the text does not fit.
    if (word > boxWidth && boxWidth > 0) wordTooWide = true;
    i = wordEnd;
  }
  return lineRanges;
}

std::vector<TextRenderer::Run> TextRenderer::runsOf(const SpannedText& text, LineRange line,
                                                    bool paragraphRightToLeft) {
  const auto [begin, end] = line;
  const std::vector<Direction> resolved =
      resolvedDirections(std::u32string_view(text.chars).substr(begin, end - begin), paragraphRightToLeft);
  std::vector<Run> runs;
  for (std::size_t k = begin; k < end; ++k) {
    const bool rtl = resolved[k - begin] == Direction::RightToLeft;
    const TextSpan& span = text.spans[text.spanOf[k]];
    // The first character always opens a run, so k - 1 is read only from the second one on and
    // stays inside the line.
    if (runs.empty() || runs.back().rightToLeft != rtl || text.spanOf[k - 1] != text.spanOf[k])
      runs.push_back(Run{{}, span.color, span.bold, rtl, 0});
    runs.back().text.push_back(text.chars[k]);
  }
  return runs;
}

// Reorders whole runs, not characters. In a left-to-right paragraph, L1 R1 R2 L2 becomes L1 R2 R1
// L2. In a right-to-left one, R1 L1 L2 R2 is reversed to R2 L2 L1 R1, and then the left-to-right
// pair is turned back, giving R2 L1 L2 R1.
void TextRenderer::toVisualOrder(std::vector<Run>& runs, bool paragraphRightToLeft) {
  // Consecutive right-to-left runs (and a right-to-left paragraph as a whole)
  // are laid out from the right.
  if (paragraphRightToLeft) {
    std::reverse(runs.begin(), runs.end());
    // Left-to-right runs that follow each other keep their own order.
    for (std::size_t k = 0; k < runs.size();) {
      std::size_t n = k;
      while (n < runs.size() && !runs[n].rightToLeft) ++n;
      std::reverse(runs.begin() + long(k), runs.begin() + long(n));
      // When no group starts at k, n equals k, and stepping by one keeps the loop from standing
      // still.
      k = n == k ? k + 1 : n;
    }
  } else {
    for (std::size_t k = 0; k < runs.size();) {
      std::size_t n = k;
      while (n < runs.size() && runs[n].rightToLeft) ++n;
      std::reverse(runs.begin() + long(k), runs.begin() + long(n));
      k = n == k ? k + 1 : n;
    }
  }
}

TextRenderer::Layout TextRenderer::layout(std::string_view text, const TextStyle& style, int size, float boxWidth) {
  Layout result;
  result.size = size;
  TTF_Font* font = fonts_.font(size, style.bold);
  // Without a font there are no lines and no width, so render() returns no image.
  if (!font) return result;
  result.lineSkip = float(TTF_FontLineSkip(font));

  const SpannedText spanned = spannedText(text, style);
  // Arabic script carries dots above and below the line: give its lines more room.
  if (std::string_view(scriptOf(spanned.chars)) == "Arab") result.lineSkip *= 1.3f;
  result.paragraphRightToLeft = paragraphIsRightToLeft(spanned.chars, style);

  const bool wrap = style.wrap && boxWidth > 0;
  // Trailing spaces are cut from each range, so that they do not shift centred or right-aligned
  // lines.
  for (auto [begin, end] : breakLines(spanned, wrap, boxWidth, size, result.wordTooWide)) {
    while (end > begin && spanned.chars[end - 1] == U' ') --end;
    Line line;
    std::vector<Run> runs = runsOf(spanned, {begin, end}, result.paragraphRightToLeft);
    toVisualOrder(runs, result.paragraphRightToLeft);
    for (Run& run : runs) {
      // Measured per final run, with its own weight and direction, because render() advances by
      // exactly these widths.
      run.width = measure(run.text, run.bold, run.rightToLeft, size);
      line.width += run.width;
    }
    line.runs = std::move(runs);
    result.width = std::max(result.width, line.width);
    result.lines.push_back(std::move(line));
  }
  return result;
}

float TextRenderer::preferredWidth(std::string_view text, const TextStyle& style) {
  TextStyle single = style;
  single.wrap = false;
  // With wrapping off, only line breaks in the text end a line, so this is the width of the
  // longest one.
  return layout(text, single, style.size, 0).width;
}

int TextRenderer::fittedSize(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
  if (!style.bestFit) return style.size;
  auto fits = [&](int size) {
    const Layout l = layout(text, style, size, boxWidth);
    // A box side of 0 or less means no limit, and half a pixel of slack absorbs rounding.
    const bool wideEnough = boxWidth <= 0 || (l.width <= boxWidth + 0.5f && !l.wordTooWide);
    const bool highEnough = boxHeight <= 0 || float(l.lines.size()) * l.lineSkip <= boxHeight + 0.5f;
    return wideEnough && highEnough;
  };
  // Takes the smaller of the two sizes as the lower end, so swapped limits still work, and keeps
  // the range within what the font library allows.
  int low = std::max(FontLibrary::kMinSize, std::min(style.minSize, style.maxSize));
  int high = std::min(FontLibrary::kMaxSize, std::max(style.minSize, style.maxSize));
  // Even when the smallest size does not fit it is used. Past this point low is always a size that
  // fits, which the search relies on.
  if (!fits(low)) return low;
  while (low < high) {  // the largest size that fits
    // Rounds up: with low 10 and high 11 it tries 11. Rounding down would try 10 again and never
    // end.
    const int middle = (low + high + 1) / 2;
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return low;
}

RenderedText TextRenderer::render(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight) {
  RenderedText out;
  out.fontSize = fittedSize(text, style, boxWidth, boxHeight);
  const Layout l = layout(text, style, out.fontSize, boxWidth);
  out.lineCount = int(l.lines.size());
  const float height = float(l.lines.size()) * l.lineSkip;
  // Checked again because a fixed size, or the smallest one, may still be too large; the text is
  // drawn all the same.
  out.fits = (boxWidth <= 0 || (l.width <= boxWidth + 0.5f && !l.wordTooWide)) &&
             (boxHeight <= 0 || height <= boxHeight + 0.5f);
  // Text with nothing to show keeps its size, line count and fit, but gets no image.
  if (l.width <= 0 || height <= 0) return out;

  // As wide as the box when there is one, so the alignment is already part of the picture.
  const int imageWidth = int(std::ceil(boxWidth > 0 ? boxWidth : l.width));
  Image image(imageWidth, int(std::ceil(height)));
  HorizontalAlign align = style.align;
  // Left and right swap only when the style asks for right to left, not when the direction was
  // found from the letters.
  if (style.rightToLeft && align != HorizontalAlign::Center)
    align = align == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
  for (std::size_t n = 0; n < l.lines.size(); ++n) {
    const Line& line = l.lines[n];
    float x = 0;
    // In an image 200 wide, a line of 120 starts at 40 when centred and at 80 when aligned right.
    // A line wider than the image starts below 0 and is cut off at the edges.
    if (align == HorizontalAlign::Center) x = (float(imageWidth) - line.width) / 2;
    else if (align == HorizontalAlign::Right) x = float(imageWidth) - line.width;
    for (const Run& run : line.runs) {
      TTF_Font* font = fonts_.font(l.size, run.bold);
      if (!font) continue;
      // Set again because measuring other runs may have left another direction or script on this
      // font.
      TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(font, scriptOf(run.text));
      const SDL_Color color{run.color.r, run.color.g, run.color.b, run.color.a};
      SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8::encode(run.text).c_str(), color);
      if (drawn) {
        // Runs do not overlap: copying keeps the glyphs' own alpha.
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        // The top is worked out from n each time instead of adding up rounded heights, so a
        // fractional line skip does not drift over many lines.
        SDL_Rect at{int(std::lround(x)), int(std::lround(float(n) * l.lineSkip)), drawn->w, drawn->h};
        SDL_BlitSurface(drawn, nullptr, image.surface(), &at);
        SDL_FreeSurface(drawn);
      }
      // Advances even when the run could not be drawn, so the runs after it keep their places.
      x += run.width;
    }
  }
  out.image = image;
  return out;
}

}  // namespace platform
