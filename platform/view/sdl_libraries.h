#pragma once
// Process-wide start of the SDL libraries the view uses, each on first use and
// shut down at exit. Main thread only.
namespace platform {

class SdlLibraries {
 public:
  // SDL's core and video subsystem; false (logged once) when no video driver
  // can start (a window is then impossible, offscreen drawing still works).
  static bool video();
  // SDL2_image with PNG support.
  static void image();
  // SDL2_ttf; false (logged) when it cannot start.
  static bool text();
};

}  // namespace platform
