#include "platform/view/view.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace platform {
namespace {

double nowSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<View> View::create(const ViewOptions& options, std::string* error) {
  std::unique_ptr<View> view(new View);
  if (!view->fonts_.open(error)) return nullptr;
  view->target_ = RenderTarget::create(options, error);
  if (!view->target_) return nullptr;
  view->painter_ = std::make_unique<Painter>(*view->target_);
  view->startSeconds_ = nowSeconds();
  view->updateScreenSize();
  return view;
}

View::~View() { painter_.reset(); }

void View::updateScreenSize() {
  screen_.width = float(target_->width());
  screen_.height = float(target_->height());
}

void View::attach(Runtime& runtime) {
  runtime.provide<View>(this);
  runtime.provide<TextRenderer>(&text_);
  runtime.provide<ScreenSize>(&screen_);
  if (target_->window()) {
    previousClipboard_ = runtime.service<device::Clipboard>();
    runtime.provide<device::Clipboard>(&clipboard_);
  }
}

void View::detach(Runtime& runtime) {
  runtime.provide<View>(nullptr);
  runtime.provide<TextRenderer>(nullptr);
  runtime.provide<ScreenSize>(nullptr);
  if (runtime.service<device::Clipboard>() == &clipboard_) runtime.provide<device::Clipboard>(previousClipboard_);
}

void View::draw(Runtime& runtime) {
  updateScreenSize();
  target_->clear(background);
  if (const CameraView* camera = activeCamera(runtime)) {
    const std::vector<DrawItem> items = sceneItems(runtime);
    const float reserved = std::clamp(screen_.reservedBottom, 0.0f, screen_.height);
    const Rect above{0, 0, screen_.width, screen_.height - reserved};
    scene_.draw(*painter_, camera->camera(), items, light, reserved > 0 ? &above : nullptr);
  }
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : runtime.findAll<Canvas>())
    if (canvas->isActiveAndEnabled() && !canvas->object().parent()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order() < b->order(); });
  for (Canvas* canvas : canvases) {
    UiPaint paint{*painter_, &text_, canvas->scale(), 1.0f, nowSeconds() - startSeconds_};
    for (SceneObject* child : canvas->object().children()) drawNode(*child, paint);
  }
  painter_->setClip(std::nullopt);
  painter_->endFrame();
}

void View::drawNode(SceneObject& node, UiPaint& paint) {
  if (!node.activeSelf() || node.isGone()) return;
  float alpha = paint.alpha;
  if (const ViewGroup* group = node.getComponent<ViewGroup>()) {
    if (!group->shown()) return;
    alpha *= group->alpha();
  }
  if (alpha <= 0) return;
  UiPaint own = paint;
  own.alpha = alpha;
  const UiRect* rect = node.getComponent<UiRect>();
  const Rect area = rect ? rect->screenRect() : Rect{};
  for (UiDrawable* drawable : node.getComponents<UiDrawable>()) {
    auto* behaviour = dynamic_cast<Behaviour*>(drawable);
    if (!behaviour || behaviour->enabled()) drawable->draw(own, area);
  }
  const std::optional<Rect> outerClip = painter_->clip();
  if (node.getComponent<UiClip>()) painter_->setClip(outerClip ? outerClip->intersection(area) : area);
  for (SceneObject* child : node.children()) drawNode(*child, own);
  painter_->setClip(outerClip);
}

bool View::pumpEvents(Runtime& runtime) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Input& input = runtime.input();
    switch (event.type) {
      case SDL_QUIT: open = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) input.pointerDown({float(event.button.x), float(event.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) input.pointerUp({float(event.button.x), float(event.button.y)});
        break;
      case SDL_TEXTINPUT: input.text(event.text.text); break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) input.back();
        else if (key == SDLK_BACKSPACE) input.key(keys::Backspace);
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input.key(keys::Enter);
        else if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) input.key(int(key));
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          runtime.setPaused(true);
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          runtime.setPaused(false);
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
        break;
      default: break;
    }
  }
  return open;
}

void View::run(Runtime& runtime, const std::function<bool()>& keepRunning) {
  if (target_->window()) SDL_StartTextInput();
  double last = nowSeconds();
  while (!runtime.hasQuit() && (!keepRunning || keepRunning())) {
    if (!pumpEvents(runtime)) {
      runtime.requestQuit();
      runtime.step(0);
      break;
    }
    const double now = nowSeconds();
    runtime.step(now - last);
    last = now;
    draw(runtime);
    present();
    if (target_->isOffscreen()) SDL_Delay(16);  // no vsync to pace an offscreen loop
  }
}

}  // namespace platform
