#pragma once
// The view of one runtime: a render target (window or offscreen), the fonts
// and text renderer, and drawing of a frame: the 3D scene under the active
// camera, then every enabled canvas by order. With a window it also turns
// window events into runtime input and runs the frame loop.
//
//   auto view = platform::View::create(platform::ViewOptions{}.withEnvironment());
//   view->attach(runtime);          // services: View, TextRenderer, ScreenSize
//   view->run(runtime);             // window: until closed or the runtime quits
//   // or, headless: step the runtime, then view->draw(runtime); view->savePng(path);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/view/desktop_clipboard.h"
#include "platform/view/font_library.h"
#include "platform/view/frame_key.h"
#include "platform/view/painter.h"
#include "platform/view/render_target.h"
#include "platform/view/safe_area.h"
#include "platform/view/scene_view.h"
#include "platform/view/text_renderer.h"

namespace platform {

class Runtime;
class SceneObject;
struct UiPaint;

class View {
 public:
  // Nullptr with a reason when no target can be made or the fonts are missing.
  static std::unique_ptr<View> create(const ViewOptions& options, std::string* error = nullptr);
  ~View();

  RenderTarget& target() { return *target_; }
  Painter& painter() { return *painter_; }
  TextRenderer& text() { return text_; }
  FontLibrary& fonts() { return fonts_; }

  // Provides this view's services to the runtime (and keeps the screen size current);
  // with the test notch also the SafeArea (the desktop reports none); in a window
  // also the desktop's clipboard, in place of the one it had.
  void attach(Runtime& runtime);
  void detach(Runtime& runtime);

  Color background = Color::hex(0x101418);
  Light light;
  // Scene layers below layer are drawn from a cached picture while they and the camera stay put.
  void cacheSceneLayersBelow(int layer) { scene_.cacheLayersBelow(layer); }
  // Asks for a picture's texture to be uploaded ahead, a slice in each runtime frame (drawn or
  // not), so that the frame that first shows it does not wait for it; true once it is uploaded.
  bool prepare(const Image& image);
  // Rows of pixels uploaded ahead in one frame.
  static constexpr int kRowsAheadPerFrame = 64;
  // Draws one frame: background, 3D scene, canvases.
  void draw(Runtime& runtime);
  // The fingerprint of the frame draw would make now (camera, meshes, what the canvases show).
  FrameKey frameKey(const Runtime& runtime) const;
  // Draws (and presents) the frame only when it would differ from the last one
  // drawn here, or when a window event came, or after longestIdleSeconds; true when it drew.
  bool drawIfChanged(Runtime& runtime, bool eventsCame = false);
  double longestIdleSeconds = 1.0;
  void present() { target_->present(); }
  Image capture() const { return target_->capture(); }
  bool savePng(const std::string& path) const { return target_->savePng(path); }

  // Window events into the runtime's input (mouse as touch, Escape as back,
  // typed text, Backspace and Enter); false once the window asks to close.
  bool pumpEvents(Runtime& runtime);
  // Whether the last pumpEvents took any event.
  bool eventsCame() const { return eventsCame_; }
  // The frame loop: events, a step with the measured time, draw, present;
  // until the window closes, the runtime quits or keepRunning says no.
  void run(Runtime& runtime, const std::function<bool()>& keepRunning = {});

 private:
  View() = default;
  void drawNode(SceneObject& node, UiPaint& paint);
  void keyNode(const SceneObject& node, float alpha, FrameKey& key) const;
  void updateScreenSize();
  void uploadAhead();

  FontLibrary fonts_;
  TextRenderer text_{fonts_};
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Painter> painter_;
  SceneRenderer scene_;
  ScreenSize screen_;
  bool notch_ = false;
  SafeArea safeArea_;
  DesktopClipboard clipboard_;
  device::Clipboard* previousClipboard_ = nullptr;
  double startSeconds_ = 0;
  bool eventsCame_ = false;
  std::optional<std::uint64_t> drawnKey_;
  double drawnAt_ = 0;
  std::vector<Image> ahead_;  // pictures whose upload ahead is under way
  int aheadHook_ = 0;         // the runtime's frame hook that uploads them
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
