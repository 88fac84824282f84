/*
 * Moves a small pool of row objects over a long list of items. Setters, touches and the frame
 * update all end in layout(), which finds the visible indices from the offset, frees rows that
 * left that range and reuses or makes rows for the new ones. Nothing is laid out until both
 * adapter functions are set and the object has a UiRect.
 */
#include "platform/view/scroll_list.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScrollList::awake() {
  if (!object().getComponent<UiClip>()) object().addComponent<UiClip>();
}

void ScrollList::setAdapter(Adapter adapter) {
  adapter_ = std::move(adapter);
  refresh();
}

void ScrollList::setItemCount(int count) {
  count_ = std::max(0, count);
  // Clamps the old offset to the new length, so that a list that shrank is not left scrolled past
  // its end.
  scrollTo(offset_);
  refresh();
}

void ScrollList::refresh() {
  rebind_ = true;
  layout();
}

float ScrollList::maxScrollOffset() const {
  const auto* rect = object().getComponent<UiRect>();
  const float viewport = rect ? rect->size().y : 0;
  // Ten rows of 80 with spacing 5 make 845, so a viewport of 600 can scroll by 245.
  const float content = float(count_) * (rowHeight + spacing) - spacing;
  return std::max(0.0f, content - viewport);
}

void ScrollList::scrollTo(float offset) {
  offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
  layout();
}

ScrollList* ScrollList::around(const SceneObject& object) {
  for (const SceneObject* node = object.parent(); node; node = node->parent())
    if (auto* list = node->getComponent<ScrollList>()) return list;
  return nullptr;
}

void ScrollList::onPointerDown(const PointerEvent& event) {
  dragStart_ = event.position.y;
  dragOffset_ = offset_;
  dragged_ = false;
}

void ScrollList::onPointerUp(const PointerEvent& event) {
  constexpr float kDragPixels = 10;  // less is a tap
  // Positive when the pointer went up, which scrolls towards later items. At canvas scale 2, 30
  // pixels add 15 reference units.
  const float moved = dragStart_ - event.position.y;
  dragged_ = std::fabs(moved) > kDragPixels;
  if (!dragged_) return;
  const float canvasScale = canvasOf(object()) ? canvasOf(object())->scale() : 1;
  scrollTo(dragOffset_ + moved / canvasScale);
}

SceneObject* ScrollList::rowFor(int index) const {
  for (const Row& row : rows_)
    if (row.index == index && row.object && row.object->activeSelf()) return row.object.get();
  return nullptr;
}

void ScrollList::layout() {
  if (isGone() || !adapter_.createRow || !adapter_.bindRow) return;
  const auto* rect = object().getComponent<UiRect>();
  if (!rect) return;
  // At least 1, so the divisions below never meet zero.
  const float pitch = std::max(1.0f, rowHeight + spacing);
  const float viewport = rect->size().y;
  const int first = std::max(0, int(std::floor(offset_ / pitch)));
  // With pitch 80, offset 100 and viewport 240, first is 1 and last is 4: both partly visible rows
  // are included.
  const int last = std::min(count_ - 1, int(std::floor((offset_ + viewport) / pitch)));

  // Rows whose item went out of view are free for others.
  for (Row& row : rows_)
    if (row.index < first || row.index > last) row.index = -1;
  std::erase_if(rows_, [](const Row& row) { return !row.object; });
  for (int index = first; index <= last; ++index) {
    auto found = std::find_if(rows_.begin(), rows_.end(), [index](const Row& r) { return r.index == index; });
    bool bind = rebind_;
    if (found == rows_.end()) {
      found = std::find_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.index < 0; });
      if (found == rows_.end()) {
        SceneObject& made = adapter_.createRow(object());
        if (!made.getComponent<UiRect>()) made.addComponent<UiRect>();
        rows_.push_back({&made, -1});
        // The push may have moved the vector's storage, so the iterator is taken again.
        found = rows_.end() - 1;
      }
      found->index = index;
      bind = true;
    }
    SceneObject& row = *found->object;
    UiRect& place = *row.getComponent<UiRect>();
    const float top = float(index) * pitch - offset_;
    place.anchorMin = {0, 0};
    place.anchorMax = {1, 0};
    place.offsetMin = {0, top};
    place.offsetMax = {0, top + rowHeight};
    row.setActive(true);
    if (bind) adapter_.bindRow(row, index);
  }
  for (Row& row : rows_)
    if (row.index < 0 && row.object) row.object->setActive(false);
  // Cleared only after a full pass: a refresh that returned early above is still carried out
  // later.
  rebind_ = false;
}

}  // namespace platform
