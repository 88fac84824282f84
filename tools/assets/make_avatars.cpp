// bg-make-avatars: draws the game's avatar pictures (faces in a ring) as PNG.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/view/image.h"

namespace {

using platform::Color;
using platform::Image;

// Only the ring and the disc follow this size. The faces and robots below use fixed pixel offsets
// and radii around the centre, which is 64 here, so a change of size would need those numbers
// changed too.
constexpr int kSize = 128;

// One human face. The tables in main fill the fields by position, so a field added or moved here
// shifts the meaning of each row there.
struct Look {
  Color ring, face, hair;
  // A value outside 0 to 3 matches no branch in draw and gives no hair, just as 0 does.
  int hairStyle;  // 0 none, 1 cap, 2 long, 3 spikes
  bool glasses;
  // The default lets a row end after the glasses, as most hot-seat rows do.
  bool beard = false;
};

// Compares squared distances, which spares a square root; a point right on the edge counts as
// inside.
bool inCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A round picture: a coloured ring on a dark disc, with what paint draws on top; each pixel the
// mean of 4 x 4 samples, so that the edges are smooth.
template <class Paint>
Image roundPicture(Color ring, Paint paint) {
  // Starts clear, and pixels with no sample inside the disc are skipped below, so the corners of
  // the picture stay transparent.
  Image image(kSize, kSize, Color::clear());
  const double c = kSize / 2.0;
  // Samples per side, so the alpha below must be divided by its square, 16.
  constexpr int kSamples = 4;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Red, green and blue weighted by alpha, then alpha itself. The largest sum is 16 * 255 *
      // 255 = 1040400, which fits an int.
      int sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit in the middle of each quarter pixel: pixel 10 is read at 10.125, 10.375,
          // 10.625 and 10.875.
          const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
          // A sample outside the disc adds nothing to the sums but still counts in the 16 that
          // divide the alpha, and that is what makes the rim fade out.
          if (!inCircle(px, py, c, c, c - 1)) continue;
          // The ring is the band from radius 56 to 63, seven pixels wide.
          Color color = inCircle(px, py, c, c, c - 8) ? Color::hex(0x2A3340) : ring;
          // The callback gets the ring or disc colour by reference and overwrites it where it has
          // something to draw. It may cover the ring, but nothing it draws reaches outside the
          // disc.
          paint(px, py, c, color);
          sum[0] += color.r * color.a, sum[1] += color.g * color.a, sum[2] += color.b * color.a, sum[3] += color.a;
        }
      // Leaves a fully empty pixel clear and keeps the divisions below from dividing by zero.
      if (sum[3] == 0) continue;
      // Colour is divided by the summed alpha and alpha by the number of samples, so a rim pixel
      // keeps its full colour and only turns more transparent. With 4 of 16 opaque samples the
      // alpha is 1020 / 16 = 63.
      image.setPixel(x, y,
                     Color{std::uint8_t(sum[0] / sum[3]), std::uint8_t(sum[1] / sum[3]), std::uint8_t(sum[2] / sum[3]),
                           std::uint8_t(sum[3] / (kSamples * kSamples))});
    }
  return image;
}

// The callback runs once for each sample inside the disc, and its tests go from back to front: a
// later match overwrites an earlier one. Moving a line therefore changes what covers what.
Image draw(const Look& look) {
  return roundPicture(look.ring, [&](double px, double py, double c, Color& color) {
    if (inCircle(px, py, c, c + 6, 34)) color = look.face;  // head
    // Reaches three pixels beyond the head, so that hair stands out from the skull, and ends above
    // the eyes, at y = 54.
    const bool hairZone = py < c - 10 && inCircle(px, py, c, c + 6, 37);
    if (look.hairStyle == 1 && hairZone && py < c - 16) color = look.hair;
    // A disc of radius 38 less a smaller one set eight pixels lower. The crescent left over is 16
    // pixels thick at the top, thins down the sides and closes to nothing at the chin.
    if (look.hairStyle == 2 && inCircle(px, py, c, c + 6, 38) && !inCircle(px, py, c, c + 14, 30)) color = look.hair;
    // Upright stripes six pixels wide, every other one painted: x from 60 to 65 gives 10, which is
    // even and painted, while 66 to 71 gives 11 and stays as it was.
    if (look.hairStyle == 3 && hairZone && (static_cast<int>(px) / 6) % 2 == 0) color = look.hair;
    // The lower part of the head without a circle around the mouth. The smile is drawn later and
    // so stays visible where it meets the beard.
    if (look.beard && py > c + 12 && inCircle(px, py, c, c + 6, 34) && !inCircle(px, py, c, c + 12, 12))
      color = look.hair;
    if (inCircle(px, py, c - 12, c + 2, 4) || inCircle(px, py, c + 12, c + 2, 4)) color = Color::hex(0x1B1B1B);  // eyes
    // A frame is where the distance from the eye's centre is within 1.5 of 8, a ring three pixels
    // thick.
    if (look.glasses && (std::abs(std::hypot(px - (c - 12), py - (c + 2)) - 8) < 1.5 ||
                         std::abs(std::hypot(px - (c + 12), py - (c + 2)) - 8) < 1.5))
      color = Color::hex(0x1B1B1B);
    const double mouth = std::hypot(px - c, py - (c + 14));
    // A circle of radius 10 around (64, 78), cut off above y = 82, so that just its lower arc is
    // left as the smile.
    if (py > c + 18 && std::abs(mouth - 10) < 1.8) color = Color::hex(0x7A2E2E);  // smile
  });
}

// The look of one computer opponent: a robot of its own for each of the eight.
struct Robot {
  Color body;
  // In drawRobot an unlisted number takes the default branch: the dome here, square eyes for eyes,
  // and nothing for mouth and top.
  int head;   // 0 round, 1 square, 2 wide, 3 dome
  int eyes;   // 0 two round, 1 visor, 2 one big eye, 3 two square
  int mouth;  // 0 grill, 1 smile, 2 bar, 3 none
  int top;    // 0 none, 1 antenna, 2 two horns, 3 crown
  bool ears;  // bolts at the sides
};

// hw and hh are half the width and half the height, measured from the centre; the edges belong to
// the box.
bool inBox(double x, double y, double cx, double cy, double hw, double hh) {
  return std::abs(x - cx) <= hw && std::abs(y - cy) <= hh;
}

// A rounded box: a box with its corners cut round by r.
bool inRoundedBox(double x, double y, double cx, double cy, double hw, double hh, double r) {
  // How far the point lies beyond the inner box that is smaller by r on each side, or 0 within it.
  // With hw 30, hh 28 and r 8, an offset of (27, 25) gives (5, 5) and 50 <= 64, inside; (29, 27)
  // gives (7, 7) and 98, cut off. r must not exceed hw or hh.
  const double dx = std::max(0.0, std::abs(x - cx) - (hw - r)), dy = std::max(0.0, std::abs(y - cy) - (hh - r));
  return dx * dx + dy * dy <= r * r;
}

// Works from back to front like draw, but decides first whether the sample is on the head. Top and
// ears are painted regardless of that, and the face only if it is.
Image drawRobot(Color ring, const Robot& robot) {
  const Color dark = Color::hex(0x1B1B1B), light = Color::hex(0xF4F1E8), glow = Color::hex(0x7FE7FF);
  const Color gold = Color::hex(0xF1C40F), red = Color::hex(0xE74C3C);
  return roundPicture(ring, [&](double px, double py, double c, Color& color) {
    // Eight pixels below the middle of the picture, which leaves room for what stands on the head.
    const double hy = c + 8;  // the head's centre
    bool head = false;
    switch (robot.head) {
      case 0: head = inCircle(px, py, c, hy, 32); break;
      case 1: head = inRoundedBox(px, py, c, hy, 30, 28, 8); break;
      case 2: head = inRoundedBox(px, py, c, hy + 2, 38, 22, 10); break;
      // The circle makes the dome, and the box, used only from hy - 4 down, squares off its lower
      // half. Both end at hy + 28.
      default: head = (py >= hy - 4 && inRoundedBox(px, py, c, hy + 6, 32, 22, 6)) || inCircle(px, py, c, hy - 4, 32);
    }
    // What stands on the head, drawn first so that the head covers its foot.
    switch (robot.top) {
      case 1:
        if (inBox(px, py, c, hy - 38, 2.5, 10)) color = light;
        if (inCircle(px, py, c, hy - 49, 6)) color = red;
        break;
      case 2:
        for (double side : {-1.0, 1.0}) {
          // Counts upward while y grows downward, hence the subtraction. Along the horn the centre
          // line moves from 20 to 28 pixels off the middle and the half width shrinks from 7 to 1.
          const double t = (hy - 26 - py) / 20;  // 0 at the foot, 1 at the tip
          if (t >= 0 && t <= 1 && std::abs(px - (c + side * (20 + 8 * t))) <= 6 * (1 - t) + 1) color = light;
        }
        break;
      case 3:
        if (py <= hy - 26 && py >= hy - 44) {
          // Place within a 14 pixel period, mirrored about the middle. The added 100 shifts the
          // pattern by 2, so that a tooth stands in the centre instead of starting there.
          const double u = std::fmod(std::abs(px - c) + 100, 14.0);
          // The lowest seven pixels are a solid band. Above it a tooth narrows by 0.6 per pixel: 7
          // wide at the band, 4 wide five pixels higher.
          if (std::abs(px - c) <= 24 && (py >= hy - 33 || u < 7 - (hy - 33 - py) * 0.6)) color = gold;
        }
        break;
      default: break;
    }
    // The bolts reach from 30 to 42 pixels off the middle, so the head, painted after them, hides
    // their inner part.
    if (robot.ears && (inRoundedBox(px, py, c - 36, hy, 6, 10, 3) || inRoundedBox(px, py, c + 36, hy, 6, 10, 3)))
      color = light.shaded(0.8f);
    // Off the head the sample keeps the ring, disc, top or ear colour it has, so no eye or mouth
    // can spill over the head's outline.
    if (!head) return;
    color = robot.body;
    // A lighter upper half: the light from above.
    if (py < hy - 12) color = robot.body.shaded(1.12f);
    switch (robot.eyes) {
      case 0:
        for (double side : {-1.0, 1.0}) {
          // The white must come before the pupil, which overwrites its middle.
          if (inCircle(px, py, c + side * 13, hy - 4, 8)) color = light;
          if (inCircle(px, py, c + side * 13, hy - 4, 4)) color = dark;
        }
        break;
      case 1:
        if (inRoundedBox(px, py, c, hy - 4, 24, 7, 6)) color = dark;
        if (inRoundedBox(px, py, c - 8, hy - 4, 8, 3, 3)) color = glow;
        break;
      case 2:
        if (inCircle(px, py, c, hy - 4, 13)) color = light;
        if (inCircle(px, py, c, hy - 4, 7)) color = red;
        // A small highlight, set up and to the right of the centre; it has to be last to show on
        // the red.
        if (inCircle(px, py, c + 2, hy - 6, 2.5)) color = light;
        break;
      default:
        for (double side : {-1.0, 1.0})
          if (inBox(px, py, c + side * 13, hy - 4, 7, 6)) color = glow;
        break;
    }
    switch (robot.mouth) {
      case 0:
        // Bars four pixels wide. The added 100 keeps the number positive: division rounds towards
        // zero, so without it the bars on both sides of the middle would merge into one of double
        // width.
        if (inBox(px, py, c, hy + 15, 14, 5) && (static_cast<int>(px - c + 100) / 4) % 2 == 0) color = dark;
        break;
      case 1:
        // The lower arc of a circle of radius 13, made in the same way as the smile in draw.
        if (py > hy + 10 && std::abs(std::hypot(px - c, py - (hy + 4)) - 13) < 2.2) color = dark;
        break;
      case 2:
        if (inRoundedBox(px, py, c, hy + 15, 12, 3, 3)) color = light;
        break;
      default: break;
    }
  });
}

// The online bot's picture: a die face.
Image drawComputer(Color ring) {
  return roundPicture(ring, [](double px, double py, double c, Color& color) {
    if (std::abs(px - c) < 34 && std::abs(py - c) < 34) color = Color::hex(0xF4F1E8);
    // The condition below drops the middle column, so the loops give the four corner pips and the
    // red one in the centre makes five.
    for (int dx : {-18, 0, 18})
      for (int dy : {-18, 18})
        if ((dx != 0) && inCircle(px, py, c + dx, c + dy, 6)) color = Color::hex(0x1B1B1B);
    if (inCircle(px, py, c, c, 6)) color = Color::hex(0xB22222);
  });
}

// Two digits with a leading zero, as in 7 to "07". It holds for 0 to 99; from 100 on the first
// character is no longer a digit.
std::string two(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bg-make-avatars <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // A folder that already exists is fine; one that cannot be made throws, which ends the program.
  std::filesystem::create_directories(folder);
  const Color rings[8] = {Color::hex(0xC0392B), Color::hex(0x2980B9), Color::hex(0x27AE60), Color::hex(0x8E44AD),
                          Color::hex(0xD4AC0D), Color::hex(0x16A085), Color::hex(0xD35400), Color::hex(0x7F8C8D)};
  const Color faces[4] = {Color::hex(0xF1C27D), Color::hex(0xE0AC69), Color::hex(0xC68642), Color::hex(0x8D5524)};
  const Color hair[4] = {Color::hex(0x2C1B10), Color::hex(0x6B4226), Color::hex(0xD9B36C), Color::hex(0x111111)};
  // The eight computer opponents, weakest first: each a robot of its own.
  const Robot robots[8] = {{Color::hex(0x9AA5B1), 0, 0, 1, 1, false}, {Color::hex(0x5DADE2), 1, 3, 0, 0, true},
                           {Color::hex(0x58D68D), 2, 1, 2, 1, false}, {Color::hex(0xBB8FCE), 3, 2, 3, 0, true},
                           {Color::hex(0xF5B041), 1, 0, 2, 2, false}, {Color::hex(0x48C9B0), 0, 1, 0, 2, true},
                           {Color::hex(0xEB984E), 2, 3, 1, 3, true},  {Color::hex(0x566573), 3, 2, 0, 3, false}};
  // The hot-seat players: eight faces that differ in more than their rings.
  const Look hotseats[8] = {{rings[3], faces[1], hair[0], 2, true},         {rings[4], faces[2], hair[1], 3, false},
                            {rings[5], faces[3], hair[2], 0, true, true},   {rings[6], faces[0], hair[3], 1, false},
                            {rings[7], faces[0], hair[2], 2, false, false}, {rings[0], faces[3], hair[0], 1, true},
                            {rings[1], faces[1], hair[3], 0, false, true},  {rings[2], faces[2], hair[1], 3, true}};
  // The &= below does not short-circuit, so a picture that fails to save does not keep the others
  // from being written.
  bool ok = true;
  for (int n = 0; n < 8; ++n) {
    // The features step at different rates to make the faces differ. For n = 5 that is ring 5,
    // face 1, hair 15 % 4 = 3, style 1 and no glasses, which fall to n = 1, 4 and 7.
    const Look look{rings[n], faces[n % 4], hair[(n * 3) % 4], n % 4, n % 3 == 1};
    // These files are numbered from 01 to 08, the hot-seat and computer ones from 00 to 07.
    ok &= draw(look).savePng((folder / ("avatar_normal_" + two(n + 1) + ".png")).string());
    ok &= draw(hotseats[n]).savePng((folder / ("hotseat_" + two(n) + ".png")).string());
    ok &= drawRobot(rings[n], robots[n]).savePng((folder / ("computer_" + two(n) + ".png")).string());
  }
  ok &= drawComputer(Color::hex(0x34495E)).savePng((folder / "avatar_normal_ai.png").string());
  // Tells the calling build or script whether each picture was written.
  return ok ? 0 : 1;
}
