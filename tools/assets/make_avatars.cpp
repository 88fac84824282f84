// bg-make-avatars: draws the game's avatar pictures (faces in a ring) as PNG.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/view/image.h"

namespace {

using platform::Color;
using platform::Image;

constexpr int kSize = 128;

struct Look {
  Color ring, face, hair;
  int hairStyle;  // 0 none, 1 cap, 2 long, 3 spikes
  bool glasses;
};

bool inCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A round picture: a coloured ring on a dark disc, with what paint draws on top.
template <class Paint>
Image roundPicture(Color ring, Paint paint) {
  Image image(kSize, kSize, Color::clear());
  const double c = kSize / 2.0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (!inCircle(px, py, c, c, c - 1)) continue;
      Color color = inCircle(px, py, c, c, c - 8) ? Color::hex(0x2A3340) : ring;
      paint(px, py, c, color);
      image.setPixel(x, y, color);
    }
  return image;
}

Image draw(const Look& look) {
  return roundPicture(look.ring, [&](double px, double py, double c, Color& color) {
    if (inCircle(px, py, c, c + 6, 34)) color = look.face;  // head
    const bool hairZone = py < c - 10 && inCircle(px, py, c, c + 6, 37);
    if (look.hairStyle == 1 && hairZone && py < c - 16) color = look.hair;
    if (look.hairStyle == 2 && inCircle(px, py, c, c + 6, 38) && !inCircle(px, py, c, c + 14, 30)) color = look.hair;
    if (look.hairStyle == 3 && hairZone && (static_cast<int>(px) / 6) % 2 == 0) color = look.hair;
    if (inCircle(px, py, c - 12, c + 2, 4) || inCircle(px, py, c + 12, c + 2, 4)) color = Color::hex(0x1B1B1B);  // eyes
    if (look.glasses && (std::abs(std::hypot(px - (c - 12), py - (c + 2)) - 8) < 1.5 ||
                         std::abs(std::hypot(px - (c + 12), py - (c + 2)) - 8) < 1.5))
      color = Color::hex(0x1B1B1B);
    const double mouth = std::hypot(px - c, py - (c + 14));
    if (py > c + 18 && std::abs(mouth - 10) < 1.8) color = Color::hex(0x7A2E2E);  // smile
  });
}

// The computer's picture: a die face.
Image drawComputer(Color ring) {
  return roundPicture(ring, [](double px, double py, double c, Color& color) {
    if (std::abs(px - c) < 34 && std::abs(py - c) < 34) color = Color::hex(0xF4F1E8);
    for (int dx : {-18, 0, 18})
      for (int dy : {-18, 18})
        if ((dx != 0) && inCircle(px, py, c + dx, c + dy, 6)) color = Color::hex(0x1B1B1B);
    if (inCircle(px, py, c, c, 6)) color = Color::hex(0xB22222);
  });
}

std::string two(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bg-make-avatars <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const Color rings[8] = {Color::hex(0xC0392B), Color::hex(0x2980B9), Color::hex(0x27AE60), Color::hex(0x8E44AD),
                          Color::hex(0xD4AC0D), Color::hex(0x16A085), Color::hex(0xD35400), Color::hex(0x7F8C8D)};
  const Color faces[4] = {Color::hex(0xF1C27D), Color::hex(0xE0AC69), Color::hex(0xC68642), Color::hex(0x8D5524)};
  const Color hair[4] = {Color::hex(0x2C1B10), Color::hex(0x6B4226), Color::hex(0xD9B36C), Color::hex(0x111111)};
  bool ok = true;
  for (int n = 0; n < 8; ++n) {
    const Look look{rings[n], faces[n % 4], hair[(n * 3) % 4], n % 4, n % 3 == 1};
    ok &= draw(look).savePng((folder / ("avatar_normal_" + two(n + 1) + ".png")).string());
    const Look hotseat{rings[(n + 3) % 8], faces[(n + 1) % 4], hair[n % 4], (n + 2) % 4, n % 2 == 0};
    ok &= draw(hotseat).savePng((folder / ("hotseat_" + two(n) + ".png")).string());
    ok &= drawComputer(rings[n]).savePng((folder / ("computer_" + two(n) + ".png")).string());
  }
  ok &= drawComputer(Color::hex(0x34495E)).savePng((folder / "avatar_normal_ai.png").string());
  return ok ? 0 : 1;
}
