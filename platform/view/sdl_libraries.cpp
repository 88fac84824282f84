/*
 * Starts each library in the constructor of a function-local static: the first call does the work,
 * later calls return the stored result without another try, and the destructors run at exit in
 * reverse order of starting.
 */
#include "platform/view/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/base/format.h"
#include "platform/base/log.h"

namespace platform {
namespace {

struct Video {
  bool ok = false;
  Video() {
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok) log::write(log::Level::Error, concat("View: no video driver: ", SDL_GetError()));
  }
  ~Video() {
    // Quits only what was started, since SDL counts the starts of a subsystem.
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

struct ImageLibrary {
  ImageLibrary() { IMG_Init(IMG_INIT_PNG); }
  ~ImageLibrary() { IMG_Quit(); }
};

struct TextLibrary {
  bool ok = false;
  TextLibrary() {
    ok = TTF_Init() == 0;
    if (!ok) log::write(log::Level::Error, concat("View: the text library cannot start: ", TTF_GetError()));
  }
  ~TextLibrary() {
    if (ok) TTF_Quit();
  }
};

}  // namespace

bool SdlLibraries::video() {
  static Video video;
  return video.ok;
}

void SdlLibraries::image() { static ImageLibrary library; }

bool SdlLibraries::text() {
  static TextLibrary library;
  return library.ok;
}

}  // namespace platform
