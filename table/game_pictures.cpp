/*
 * Draws the table's buttons, dice and rings pixel by pixel and keeps the finished pictures until
 * the program ends. The public functions build a key from their parameters and give cached a
 * lambda that runs only when the key is new. The lambdas combine plates, lines, discs and die
 * faces, with soft edges coming from the coverage passed to plot. A parameter that changes a
 * picture must be part of its key, or a call would get the picture of another value.
 */
#include "table/game_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/view/color.h"
#include "platform/view/mesh.h"
#include "shell/ui/ui_kit.h"

namespace {

using platform::Color;
using platform::Image;

constexpr Color kWhiteFace = Color::hex(0xF5ECD7);
constexpr Color kBlackFace = Color::hex(0x2A211C);
constexpr float kPi = 3.14159265f;

// A picture made once per key.
template <class Make>
Image cached(const std::string& key, Make make) {
  // This static belongs to the template instance, and since a lambda has its own type, each
  // calling function has its own map.
  static std::map<std::string, Image> made;
  if (auto found = made.find(key); found != made.end()) return found->second;
  Image picture = make();
  made.emplace(key, picture);
  return picture;
}

// Blends a colour with coverage 0..1 over the pixel.
void plot(Image& image, int x, int y, Color c, float coverage) {
  if (coverage <= 0) return;
  const Color under = image.pixel(x, y);
  const float a = std::clamp(coverage, 0.0f, 1.0f) * float(c.a) / 255.0f;
  auto mix = [a](std::uint8_t top, std::uint8_t bottom) {
    return std::uint8_t(std::lround(top * a + bottom * (1 - a)));
  };
  // The new alpha covers what the old one left open: half coverage of an opaque colour gives 128
  // over a clear pixel and leaves an opaque pixel at 255.
  const auto alpha = std::uint8_t(std::lround(255 * (a + float(under.a) / 255.0f * (1 - a))));
  image.setPixel(x, y, Color{mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), alpha});
}

// A rounded plate of the button's colour with a lighter rim.
Image plate(int size, Color color) {
  Image shape = ui::RoundedPicture(size, size, size / 5);
  Image out(size, size, Color::clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Color s = shape.pixel(x, y);
      // Tints the shape: a channel of 255 keeps the button's colour, a lower one darkens it. The
      // shape's alpha gives the rounded corners.
      out.setPixel(x, y,
                   Color{std::uint8_t(color.r * s.r / 255), std::uint8_t(color.g * s.g / 255),
                         std::uint8_t(color.b * s.b / 255), s.a});
    }
  return out;
}

// A thick line from (x0, y0) to (x1, y1) with round ends.
void line(Image& image, float x0, float y0, float x1, float y1, float width, Color c) {
  const int minX = int(std::min(x0, x1) - width), maxX = int(std::max(x0, x1) + width);
  const int minY = int(std::min(y0, y1) - width), maxY = int(std::max(y0, y1) + width);
  // The lower limit avoids a division by zero when both ends coincide; the line then becomes a
  // round dot.
  const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-4f, dx * dx + dy * dy);
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // The position of the nearest point on the segment, 0 at the start and 1 at the end.
      // Clamping it measures pixels past an end from that end, which makes the ends round.
      const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
      const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
      // Coverage falls from 1 to 0 over one pixel across the edge: at width 10, a distance of 4.5
      // gives 1, 5 gives 0.5 and 5.5 gives 0.
      plot(image, x, y, c, width / 2 - d + 0.5f);
    }
}

// Uses the same one-pixel soft edge as line, measured from the radius.
void disc(Image& image, float cx, float cy, float r, Color c) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
      plot(image, x, y, c, r - std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) + 0.5f);
}

// A die face 1..6 of a colour, with pips of the other.
Image die(int face, int size, bool white) {
  const Image atlas = platform::dieAtlas(size, white ? kWhiteFace : kBlackFace, white ? kBlackFace : kWhiteFace);
  // Faces outside 1..6 are drawn as the nearest valid face.
  const int cell = std::clamp(face, 1, 6) - 1;
  Image picture(size, size, Color::clear());
  const Image round = ui::RoundedPicture(size, size, size / 6);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The atlas is read as rows of three cells: face 5 is cell 4, so column 1 and row 1.
      Color c = atlas.pixel((cell % 3) * size + x, (cell / 3) * size + y);
      c.a = round.pixel(x, y).a;
      picture.setPixel(x, y, c);
    }
  // A black die gets an ivory rim so that it reads on the dark table.
  if (!white)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const Color c = picture.pixel(x, y);
        // The rim is every visible pixel with a transparent one three pixels away in a straight
        // line. Recolouring in place is possible because the alpha is kept, so later tests see the
        // same outline. Near the border the probes use coordinates outside the picture.
        const bool edge = c.a > 0 && (picture.pixel(x - 3, y).a == 0 || picture.pixel(x + 3, y).a == 0 ||
                                      picture.pixel(x, y - 3).a == 0 || picture.pixel(x, y + 3).a == 0);
        if (edge) picture.setPixel(x, y, Color{kWhiteFace.r, kWhiteFace.g, kWhiteFace.b, c.a});
      }
  return picture;
}

}  // namespace

namespace game_pictures {

Image RollDice(int color) {
  return cached("roll" + std::to_string(color), [color] {
    Image out = plate(160, ui::kPrimary);
    // Colour 0 gives two white dice, 1 two black ones, and another value a white and a black one.
    const bool firstWhite = color != 1, secondWhite = color == 0;
    out.blit(die(5, 62, firstWhite), 18, 30);
    out.blit(die(3, 62, secondWhite), 80, 68);
    return out;
  });
}

Image EndOfTurn(int color) {
  return cached("end" + std::to_string(color), [color] {
    Image out = plate(160, ui::kSecondary);
    disc(out, 80, 80, 54, color == 1 ? kBlackFace : kWhiteFace);
    const Color mark = color == 1 ? kWhiteFace : Color::hex(0x356352);
    // The two strokes share the point (72, 104), where their round ends join into a tick.
    line(out, 52, 82, 72, 104, 14, mark);
    line(out, 72, 104, 110, 58, 14, mark);
    return out;
  });
}

Image Undo() {
  return cached("undo", [] {
    Image out = plate(110, ui::kWood);
    // An arc of three quarters with an arrow head at its start.
    const float cx = 57, cy = 58, r = 28;
    // The arc runs from -45 to 225 degrees in 48 short chords, whose round ends overlap and hide
    // the joints. With y pointing down it starts at the upper right and leaves the gap at the top.
    for (int i = 0; i < 48; ++i) {
      const float a0 = kPi * (-0.25f + 1.5f * float(i) / 48), a1 = kPi * (-0.25f + 1.5f * float(i + 1) / 48);
      line(out, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), 10,
           ui::kIvory);
    }
    const float ax = cx + r * std::cos(-0.25f * kPi), ay = cy + r * std::sin(-0.25f * kPi);
    line(out, ax, ay, ax - 20, ay - 2, 10, ui::kIvory);
    line(out, ax, ay, ax + 2, ay + 20, 10, ui::kIvory);
    return out;
  });
}

Image AutoRoll(bool on) {
  return cached(on ? "auto1" : "auto0", [on] {
    Image out(110, 110, Color::clear());
    const Image back = plate(110, ui::kWood);
    out.blit(back, 0, 0);
    // A small die above a switch track.
    out.blit(die(6, 40, true), 35, 12);
    const Color track = on ? Color::hex(0x4CAF50) : Color::hex(0x5A5A5A);
    // A 30 pixel wide line with round ends forms the track. The knob, with radius 16 against the
    // track's 15, sits on its right end when on and on its left end when off.
    line(out, 30, 78, 80, 78, 30, track);
    disc(out, on ? 80.0f : 30.0f, 78, 16, ui::kIvory);
    return out;
  });
}

Image Menu() {
  return cached("menu", [] {
    Image out = plate(110, ui::kWood);
    for (int i = 0; i < 3; ++i) line(out, 32, 36 + 19.0f * i, 78, 36 + 19.0f * i, 9, ui::kIvory);
    return out;
  });
}

Image Die(int face, bool white) {
  return cached("die" + std::to_string(face) + (white ? "w" : "b"), [face, white] { return die(face, 96, white); });
}

Image Ring(int size, int thickness) {
  return cached("ring" + std::to_string(size) + "_" + std::to_string(thickness), [size, thickness] {
    Image out(size, size, Color::clear());
    const float c = float(size) / 2, outer = c - 1, inner = outer - float(thickness);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
        // The smaller distance to the two edges sets the coverage, so both are soft. For size 100
        // and thickness 8 the band runs from radius 41 to 49, and the pixel left outside makes
        // room for the soft edge.
        plot(out, x, y, Color::white(), std::min(outer - d, d - inner) + 0.5f);
      }
    return out;
  });
}

Image RingShare(int size, int thickness, float share) {
  // Rounding to sixtieths limits the cache to 61 pictures per size and thickness, however finely
  // share changes; 0.5 becomes step 30.
  const int steps = static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 60));
  return cached("ringshare" + std::to_string(size) + "_" + std::to_string(thickness) + "_" + std::to_string(steps),
                [size, thickness, steps] {
                  // Works on a clone so that clearing pixels leaves the cached full ring as it is.
                  Image out = Ring(size, thickness).clone();
                  const float c = float(size) / 2, limit = float(steps) / 60.0f;
                  for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                      // Clockwise from the top, 0..1.
                      float turn = std::atan2(float(x) + 0.5f - c, c - float(y) - 0.5f) / (2 * kPi);
                      // atan2 is negative on the left half, so a pixel straight left of the centre
                      // goes from -0.25 to 0.75. With 15 steps the limit is 0.25, and just the
                      // quarter from top to right remains.
                      if (turn < 0) turn += 1;
                      if (turn >= limit) out.setPixel(x, y, Color::clear());
                    }
                  return out;
                });
}

}  // namespace game_pictures
