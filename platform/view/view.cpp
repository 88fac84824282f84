/*
 * Connects a runtime to a render target: it publishes the view's services, feeds window events
 * into the runtime's input, and draws the scene and the canvases above it. run repeats the cycle
 * of pumpEvents, a runtime step and drawIfChanged. drawIfChanged fingerprints the coming frame
 * with frameKey and calls draw only when needed, so keyNode and drawNode must skip the same nodes.
 * Pictures queued by prepare are uploaded in slices from a frame hook, which attach registers and
 * detach removes.
 */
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

constexpr double kFrameSeconds = 1.0 / 60;

// SDL's performance counter has no fixed starting point, so only differences between two readings
// mean anything.
double nowSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

}  // namespace

std::unique_ptr<View> View::create(const ViewOptions& options, std::string* error) {
  // Each step needs the one before it: the painter is built on the target, and updateScreenSize
  // reads the target's size and, with a notch, derives the safe area from it. A failure on the way
  // returns null and the half-built view is destroyed.
  std::unique_ptr<View> view(new View);
  if (!view->fonts_.open(error)) return nullptr;
  view->target_ = RenderTarget::create(options, error);
  if (!view->target_) return nullptr;
  view->painter_ = std::make_unique<Painter>(*view->target_);
  view->notch_ = options.notch;
  view->startSeconds_ = nowSeconds();
  view->updateScreenSize();
  return view;
}

// Members are destroyed in reverse order of declaration, which would take scene_ and ahead_ before
// painter_. The reset makes the painter go first, while the rest of the view still exists.
View::~View() { painter_.reset(); }

void View::updateScreenSize() {
  screen_.width = float(target_->width());
  screen_.height = float(target_->height());
  if (notch_) safeArea_ = SafeArea::testNotch({screen_.width, screen_.height});
}

void View::attach(Runtime& runtime) {
  runtime.provide<View>(this);
  // A view dropped while still attached leaves a hook that does nothing.
  aheadHook_ = runtime.addFrameHook([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) uploadAhead();
  });
  runtime.provide<TextRenderer>(&text_);
  runtime.provide<ScreenSize>(&screen_);
  if (notch_) runtime.provide<SafeArea>(&safeArea_);
  if (target_->window()) {
    // The clipboard in place before is remembered so that detach can put it back; an offscreen
    // view leaves the runtime's clipboard alone.
    previousClipboard_ = runtime.service<device::Clipboard>();
    runtime.provide<device::Clipboard>(&clipboard_);
  }
}

void View::detach(Runtime& runtime) {
  runtime.removeHook(aheadHook_);
  ahead_.clear();
  runtime.provide<View>(nullptr);
  runtime.provide<TextRenderer>(nullptr);
  runtime.provide<ScreenSize>(nullptr);
  if (notch_) runtime.provide<SafeArea>(nullptr);
  // Restores the earlier clipboard only if this view's is still the current one; a clipboard
  // provided by someone else in the meantime stays.
  if (runtime.service<device::Clipboard>() == &clipboard_) runtime.provide<device::Clipboard>(previousClipboard_);
}

bool View::prepare(const Image& image) {
  if (image.empty()) return true;
  // Pictures are told apart by their surface, so asking again while one is waiting does not queue
  // it twice. Callers can repeat the call until it returns true.
  for (const Image& waiting : ahead_)
    if (waiting.surface() == image.surface()) return false;
  if (painter_->uploaded(image)) return true;
  ahead_.push_back(image);
  return false;
}

void View::uploadAhead() {
  int budget = kRowsAheadPerFrame;
  while (!ahead_.empty() && budget > 0) {
    const Image& image = ahead_.front();
    // The budget is shared along the queue: with 64 rows, a picture 40 rows high is charged 40 and
    // the next one gets up to 24 in the same frame. A taller picture uses up the budget and stays
    // at the front for the next frame.
    const int rows = std::min(budget, image.height());
    budget -= rows;
    if (painter_->prepare(image, rows)) ahead_.erase(ahead_.begin());
  }
}

void View::draw(Runtime& runtime) {
  updateScreenSize();
  target_->clear(background);
  if (const CameraView* camera = activeCamera(runtime)) {
    const std::vector<DrawItem> items = sceneItems(runtime);
    // Clamped so that the scene's rectangle cannot get a negative height. With a screen 800 high
    // and 50 reserved, the scene gets the upper 750; with nothing reserved no rectangle is passed.
    const float reserved = std::clamp(screen_.reservedBottom, 0.0f, screen_.height);
    const Rect above{0, 0, screen_.width, screen_.height - reserved};
    scene_.draw(*painter_, camera->camera(), items, light, reserved > 0 ? &above : nullptr);
  }
  std::vector<Canvas*> canvases;
  // Only canvases without a parent start a walk. The nodes of a canvas nested in another are
  // reached through the outer one's children, so starting there too would draw them twice.
  for (Canvas* canvas : runtime.findAll<Canvas>())
    if (canvas->isActiveAndEnabled() && !canvas->object().parent()) canvases.push_back(canvas);
  // Lower orders are drawn first and end up underneath; the stable sort leaves canvases of equal
  // order in the sequence findAll gave.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->order() < b->order(); });
  for (Canvas* canvas : canvases) {
    UiPaint paint{*painter_, &text_, canvas->scale(), 1.0f, nowSeconds() - startSeconds_};
    for (SceneObject* child : canvas->object().children()) drawNode(*child, paint);
  }
  // The notch is painted last and without a clip, so it covers the scene and the canvases.
  painter_->setClip(std::nullopt);
  if (safeArea_.reported()) painter_->fillRect(safeArea_.notchShape({screen_.width, screen_.height}), Color::black());
  painter_->endFrame();
}

FrameKey View::frameKey(const Runtime& runtime) const {
  FrameKey key;
  key.add(target_->width());
  key.add(target_->height());
  key.add(background);
  key.add(light);
  if (const CameraView* camera = activeCamera(runtime)) {
    key.add(camera->camera());
    for (const DrawItem& item : sceneItems(runtime)) {
      key.add(item.mesh);
      key.add(item.material);
      key.add(item.position);
      key.add(item.rotation);
      key.add(item.scale);
      key.add(item.layer);
      // The material's address was added above, but its colour and texture can change behind the
      // same address, so they are added as well.
      key.add(item.material->color);
      key.add(static_cast<const void*>(item.material->texture.surface()));
    }
  }
  for (const Canvas* canvas : runtime.findAll<Canvas>())
    if (canvas->isActiveAndEnabled() && !canvas->object().parent()) {
      key.add(canvas);
      key.add(canvas->order());
      key.add(canvas->scale());
      for (const SceneObject* child : canvas->object().children()) keyNode(*child, 1.0f, key);
    }
  return key;
}

void View::keyNode(const SceneObject& node, float alpha, FrameKey& key) const {
  // The same walk as drawNode: what is not drawn does not count.
  if (!node.activeSelf() || node.isGone()) return;
  if (const ViewGroup* group = node.getComponent<ViewGroup>()) {
    if (!group->shown()) return;
    alpha *= group->alpha();
  }
  if (alpha <= 0) return;
  key.add(&node);
  key.add(alpha);
  if (const UiRect* rect = node.getComponent<UiRect>()) key.add(rect->screenRect());
  for (const UiDrawable* drawable : node.getComponents<UiDrawable>()) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(drawable);
    if (behaviour && !behaviour->enabled()) continue;
    key.add(drawable);
    drawable->addToKey(key);
  }
  key.add(node.getComponent<UiClip>() != nullptr);
  for (const SceneObject* child : node.children()) keyNode(*child, alpha, key);
  // Without this second mark, different trees could add the same nodes in the same sequence. A
  // holding B, followed by C, adds A B B A C C; A holding both B and C adds A B B C C A.
  key.add(&node);  // the end of the node's children
}

bool View::drawIfChanged(Runtime& runtime, bool eventsCame) {
  const FrameKey key = frameKey(runtime);
  const double now = nowSeconds();
  // drawnKey_ is empty until the first draw and equals no key, so the first call draws. With
  // longestIdleSeconds at 1.0, an unchanged frame drawn at 10.0 is skipped at 10.9 and drawn again
  // at 11.0.
  if (!eventsCame && !key.changesEveryFrameSet() && drawnKey_ == key.value() && now - drawnAt_ < longestIdleSeconds)
    return false;
  draw(runtime);
  present();
  drawnKey_ = key.value();
  drawnAt_ = now;
  return true;
}

void View::drawNode(SceneObject& node, UiPaint& paint) {
  if (!node.activeSelf() || node.isGone()) return;
  float alpha = paint.alpha;
  if (const ViewGroup* group = node.getComponent<ViewGroup>()) {
    if (!group->shown()) return;
    alpha *= group->alpha();
  }
  if (alpha <= 0) return;
  // The children get a copy, so a group's alpha reaches its own subtree but not its siblings.
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
  UiPaint own = paint;
  own.alpha = alpha;
  const UiRect* rect = node.getComponent<UiRect>();
  const Rect area = rect ? rect->screenRect() : Rect{};
  for (UiDrawable* drawable : node.getComponents<UiDrawable>()) {
    auto* behaviour = dynamic_cast<Behaviour*>(drawable);
    if (!behaviour || behaviour->enabled()) drawable->draw(own, area);
  }
  // The clip is set after the node's own drawables, so it limits only the children. Nested clips
  // intersect and can only shrink the area; the outer clip is put back before the next sibling is
  // drawn.
  const std::optional<Rect> outerClip = painter_->clip();
  if (node.getComponent<UiClip>()) painter_->setClip(outerClip ? outerClip->intersection(area) : area);
  for (SceneObject* child : node.children()) drawNode(*child, own);
  painter_->setClip(outerClip);
}

bool View::pumpEvents(Runtime& runtime) {
  bool open = true;
  eventsCame_ = false;
  SDL_Event event;
  // Empties the queue even after a quit event, so the events behind it still reach the input
  // before false is returned.
  while (SDL_PollEvent(&event)) {
    eventsCame_ = true;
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
      // The step of zero seconds lets the runtime act on the quit request without moving time
      // forward.
      runtime.requestQuit();
      runtime.step(0);
      break;
    }
    const double now = nowSeconds();
    runtime.step(now - last);
    last = now;
    const bool drew = drawIfChanged(runtime, eventsCame_);
    if (target_->isOffscreen()) {
      SDL_Delay(16);  // no vsync to pace an offscreen loop
    } else if (!drew) {
      // Nothing new to show: sleep out the rest of the frame, or less if an event comes.
      const double spent = nowSeconds() - now;
      // After 4 ms of work about 12.67 ms of a 60 Hz frame remain, cut to 12. The null event
      // pointer leaves an arriving event in SDL's queue, where the next pumpEvents finds it.
      const int wait = int((kFrameSeconds - spent) * 1000);
      if (wait > 0) SDL_WaitEventTimeout(nullptr, wait);
    }
  }
}

}  // namespace platform
