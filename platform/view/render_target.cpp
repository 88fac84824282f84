/*
 * Opens the place frames are drawn: create tries a window with an accelerated renderer, then with
 * a software one, and then, where the options allow, falls back to an offscreen surface; offscreen
 * mode goes straight to the surface. Size queries and clearing use the renderer alike in both
 * cases, while present, resize and capture depend on which kind of target it is. An offscreen
 * target owns a surface and the renderer bound to it, and the two are replaced and destroyed
 * together, renderer first.
 */
#include "platform/view/render_target.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/view/sdl_libraries.h"

namespace platform {

// Frees the surface with its owner; SDL_FreeSurface accepts null, so a holder whose surface could
// not be made needs no check.
struct RenderTarget::SurfaceHolder {
  SDL_Surface* surface = nullptr;
  ~SurfaceHolder() { SDL_FreeSurface(surface); }
};

namespace {

const char* environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return value && *value ? value : nullptr;
}

void report(std::string* error, std::string reason) {
  log::write(log::Level::Error, concat("View: ", reason));
  if (error) *error = std::move(reason);
}

}  // namespace

ViewOptions ViewOptions::withEnvironment() const {
  ViewOptions options = *this;
  if (const char* mode = environment("BG_VIEW")) {
    const std::string_view value(mode);
    if (value == "offscreen") options.mode = Mode::Offscreen;
    else if (value == "window") options.mode = Mode::Window;
    else log::write(log::Level::Warning, concat("View: BG_VIEW=", value, " is neither window nor offscreen; ignored"));
  }
  if (const char* phone = environment("BG_VIEW_PHONE"); phone && std::string_view(phone) == "1") options.phoneShaped();
  if (const char* notch = environment("BG_VIEW_NOTCH"); notch && std::string_view(notch) == "1") options.notch = true;
  // Read after the phone setting, so an explicit size wins when both are given.
  if (const char* size = environment("BG_VIEW_SIZE")) {
    int width = 0, height = 0;
    char separator = 0;
    // All three parts must be read: 844x390 gives 844, x and 390, while a lone 844 fills one part
    // only and is ignored with a warning, leaving the size as it was.
    if (std::sscanf(size, "%d%c%d", &width, &separator, &height) == 3 && separator == 'x' && width > 0 && height > 0 &&
        width <= 16384 && height <= 16384) {
      options.width = width;
      options.height = height;
    } else {
      log::write(log::Level::Warning, concat("View: BG_VIEW_SIZE=", size, " is not WIDTHxHEIGHT; ignored"));
    }
  }
  return options;
}

std::unique_ptr<RenderTarget> RenderTarget::create(const ViewOptions& options, std::string* error) {
  if (options.width <= 0 || options.height <= 0) {
    report(error, concat("invalid size ", options.width, "x", options.height));
    return nullptr;
  }
  if (options.mode == ViewOptions::Mode::Window) {
    // SDL reads this hint when its video part starts, so it has to be set before the call below.
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    if (SdlLibraries::video()) {
      std::unique_ptr<RenderTarget> target(new RenderTarget);
      Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
      if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
      target->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags);
      if (target->window_) {
        target->renderer_ =
            SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!target->renderer_) target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
        if (target->renderer_) {
          SDL_SetRenderDrawBlendMode(target->renderer_, SDL_BLENDMODE_BLEND);
          return target;
        }
      }
      // The error text is taken while target still lives, before its destructor makes further SDL
      // calls.
      const std::string reason = concat("cannot open a window: ", SDL_GetError());
      if (!options.offscreenWhenNoDisplay) {
        report(error, reason);
        return nullptr;
      }
      log::write(log::Level::Warning, concat("View: ", reason, "; drawing offscreen"));
    } else if (!options.offscreenWhenNoDisplay) {
      report(error, concat("no display for a window: ", SDL_GetError()));
      return nullptr;
    }
  }
  auto target = offscreen(options.width, options.height);
  if (!target) report(error, concat("cannot make an offscreen surface: ", SDL_GetError()));
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::offscreen(int width, int height) {
  std::unique_ptr<RenderTarget> target(new RenderTarget);
  if (!target->makeSurface(width, height)) return nullptr;
  return target;
}

// Builds the new surface and renderer completely before touching the old pair, so a failed resize
// returns false and leaves the target drawing as before.
bool RenderTarget::makeSurface(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  auto holder = std::make_unique<SurfaceHolder>();
  holder->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!holder->surface) return false;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(holder->surface);
  if (!renderer) return false;
  // The old renderer still refers to the old surface, which the assignment to surface_ frees, so
  // the renderer has to go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = renderer;
  surface_ = std::move(holder);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

// surface_ is a member and is freed after this body, so a software renderer is gone before the
// surface it draws on.
RenderTarget::~RenderTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

int RenderTarget::width() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int RenderTarget::height() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

bool RenderTarget::resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    return true;
  }
  // A renderer draws on the surface it was made for: both are made anew.
  return makeSurface(width, height);
}

void RenderTarget::clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void RenderTarget::present() {
  if (window_) SDL_RenderPresent(renderer_);
}

Image RenderTarget::capture() const {
  SDL_RenderFlush(renderer_);  // the software renderer batches its drawing
  // Offscreen, the surface itself holds the pixels; duplicating it keeps the returned picture
  // unchanged by later drawing.
  if (surface_) return Image::adopt(SDL_DuplicateSurface(surface_->surface));
  Image image(width(), height());
  if (!image.empty())
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.surface()->pixels, image.surface()->pitch);
  return image;
}

}  // namespace platform
