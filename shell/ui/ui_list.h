#pragma once
// The kit's list: a recycling scroll list whose rows all follow one template
// (avatar, name, and a trailing text or button), laid out from the right in a
// right-to-left language like the rest of a kit screen.
#include <functional>
#include <string>

#include "platform/view/canvas.h"

namespace platform {
class ScrollList;
class SceneObject;
}  // namespace platform

namespace ui {

inline constexpr float kListRowHeight = 104;  // 56 px in the phone shape

// What one row of a list shows.
struct ListItem {
  std::string avatar;     // resource path of the picture ("Avatar/computer_03"); empty: none
  std::string name;       // a player's name, shown as it stands
  std::string trailing;   // a text at the row's end (a score, a date)
  std::string buttonKey;  // when set, a button with this key's text at the row's end instead of the text
};

// A list ("<name>" with its ScrollList) over itemCount items; each row
// ("Avatar", "Name", "Trailing", "btn_row") shows item(index), and the row's
// button runs onButton(index). Call when a screen is built; setItemCount and
// refresh on the returned list when the items change.
platform::ScrollList& List(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                           int itemCount, std::function<ListItem(int)> item, std::function<void(int)> onButton);

}  // namespace ui
