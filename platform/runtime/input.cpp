#include "platform/runtime/input.h"

#include <algorithm>

#include "platform/runtime/guarded_call.h"

namespace platform {

bool Input::keyPressed(int code) const { return std::find(keys_.begin(), keys_.end(), code) != keys_.end(); }

PointerTarget* Input::topmostAt(const std::vector<PointerTarget*>& targets, Vec2 point) {
  PointerTarget* best = nullptr;
  for (PointerTarget* target : targets) {  // in the order added: a later one wins a tie
    if (!target->isActiveAndEnabled() || !target->containsPoint(point)) continue;
    if (!best || target->depth() >= best->depth()) best = target;
  }
  return best;
}

void Input::dispatch(const std::vector<PointerTarget*>& targets) {
  backPressed_ = false;
  keys_.clear();
  typedText_.clear();
  std::vector<InputEvent> events;
  events.swap(queued_);
  for (const InputEvent& event : events) {
    switch (event.kind) {
      case InputKind::PointerDown: {
        PointerTarget* target = topmostAt(targets, event.pointer.position);
        pressed_[event.pointer.pointerId] = target;
        if (target) guarded("onPointerDown", *target, [&] { target->onPointerDown(event.pointer); });
        break;
      }
      case InputKind::PointerUp: {
        auto found = pressed_.find(event.pointer.pointerId);
        PointerTarget* target = found != pressed_.end() ? found->second.get() : nullptr;
        if (found != pressed_.end()) pressed_.erase(found);
        if (!target) break;
        guarded("onPointerUp", *target, [&] { target->onPointerUp(event.pointer); });
        // A click needs the release over the same target, and that target still there.
        if (!target->isGone() && topmostAt(targets, event.pointer.position) == target)
          guarded("onClick", *target, [&] { target->onClick(event.pointer); });
        break;
      }
      case InputKind::Back:
        if (!backTaker_ || !backTaker_()) backPressed_ = true;
        break;
      case InputKind::Key: keys_.push_back(event.key); break;
      case InputKind::Text: typedText_ += event.text; break;
    }
  }
}

}  // namespace platform
