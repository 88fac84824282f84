#pragma once
// A recycling scroll list: rows of one height stacked from the top of the
// list's rectangle, only as many row objects as fit (plus one) made by the
// adapter and filled again as the list scrolls. Rows outside the rectangle
// are neither drawn nor touched. A drag (down, then up elsewhere) scrolls.
#include <functional>
#include <vector>

#include "platform/view/canvas.h"

namespace platform {

class ScrollList : public UiTarget {
 public:
  struct Adapter {
    // Makes a new row object under the list's object (with its controls).
    std::function<SceneObject&(SceneObject& list)> createRow;
    // Shows item index in a row.
    std::function<void(SceneObject& row, int index)> bindRow;
  };

  float rowHeight = 80;  // reference units
  float spacing = 0;

  void setAdapter(Adapter adapter);
  void setItemCount(int count);
  int itemCount() const { return count_; }
  // Shows every visible row again (the items changed).
  void refresh();

  float scrollOffset() const { return offset_; }
  float maxScrollOffset() const;
  void scrollTo(float offset);
  void scrollBy(float delta) { scrollTo(offset_ + delta); }
  void scrollToItem(int index) { scrollTo(float(index) * (rowHeight + spacing)); }

  // The row object showing an item, or nullptr when it is not visible.
  SceneObject* rowFor(int index) const;
  int rowObjectCount() const { return int(rows_.size()); }

  // The list a row's control is in (nullptr outside one). Row controls hand
  // their touches on to it, so that a drag that starts on a row scrolls, and
  // ignore a click that ends such a drag.
  static ScrollList* around(const SceneObject& object);
  bool lastTouchWasDrag() const { return dragged_; }

  void awake() override;
  void lateUpdate() override { layout(); }
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  // Lays the rows out for the current offset (also each frame).
  void layout();

 private:
  struct Row {
    Ref<SceneObject> object;
    int index = -1;
  };
  Adapter adapter_;
  std::vector<Row> rows_;
  int count_ = 0;
  float offset_ = 0;
  float dragStart_ = 0, dragOffset_ = 0;
  bool rebind_ = false;
  bool dragged_ = false;
};

}  // namespace platform
