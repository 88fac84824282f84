#pragma once
// Where the view draws: a desktop window, or an offscreen surface drawn by
// SDL's software renderer. Both hand out an SDL_Renderer, so every screen is
// drawn by the same code and can be saved as a PNG without a display.
#include <memory>
#include <string>

#include "platform/view/color.h"
#include "platform/view/image.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

struct ViewOptions {
  enum class Mode { Window, Offscreen };
  static constexpr int kLandscapeWidth = 1280, kLandscapeHeight = 720;
  static constexpr int kPhoneWidth = 844, kPhoneHeight = 390;  // a phone held sideways

  Mode mode = Mode::Window;
  int width = kLandscapeWidth;
  int height = kLandscapeHeight;
  bool resizable = true;
  std::string title = "Window";
  // A window that cannot open (no display) becomes an offscreen target.
  bool offscreenWhenNoDisplay = true;
  // A test setting: a phone-shaped view reports a notch and a home bar as its
  // safe-area insets and paints the notch black over each frame.
  bool notch = false;
  // The SDL video driver a window must use ("x11", "wayland"); empty: SDL's own choice.
  // SDL_VIDEODRIVER in the environment still wins. With a driver named, SDL never
  // falls back to another one when that display cannot be opened.
  std::string videoDriver;

  // The phone-shaped size instead of the default.
  ViewOptions& phoneShaped() {
    width = kPhoneWidth;
    height = kPhoneHeight;
    return *this;
  }
  // Mode and size from the environment: BG_VIEW=offscreen|window, BG_VIEW_SIZE=WxH,
  // BG_VIEW_PHONE=1, BG_VIEW_NOTCH=1; unset values keep this object's.
  ViewOptions withEnvironment() const;
};

class RenderTarget {
 public:
  // Nullptr (and a reason in error) when neither a window nor a surface can be made.
  static std::unique_ptr<RenderTarget> create(const ViewOptions& options, std::string* error = nullptr);
  static std::unique_ptr<RenderTarget> offscreen(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool isOffscreen() const { return window_ == nullptr; }
  // Size of the drawing area in pixels (the window's after a resize).
  int width() const;
  int height() const;
  // A new size: the offscreen surface is made anew, a window is resized.
  bool resize(int width, int height);

  void clear(Color color);
  // Shows the frame in the window (nothing to do offscreen).
  void present();
  // The pixels drawn so far in this frame.
  Image capture() const;
  bool savePng(const std::string& path) const { return capture().savePng(path); }

 private:
  RenderTarget() = default;
  bool makeSurface(int width, int height);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  struct SurfaceHolder;
  std::unique_ptr<SurfaceHolder> surface_;
};

}  // namespace platform
