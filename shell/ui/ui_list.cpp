/*
 * Builds a scrolling list whose rows are made and filled in separate steps. The list's adapter
 * calls MakeRow for an empty row and BindRow to put an item into it. The caller supplies the item
 * for an index and receives the index of a pressed button. A row may be filled more than once, so
 * BindRow sets everything that differs between items.
 */
#include "shell/ui/ui_list.h"

#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "platform/view/scroll_list.h"
#include "shell/texts/localized.h"
#include "shell/ui/screen_pictures.h"
#include "shell/ui/ui_kit.h"

namespace ui {

using platform::RectLayout;
using platform::SceneObject;

namespace {

constexpr float kAvatarSize = 80, kEndWidth = 230, kGap = 16;

// The number counts the rows made and is not the index of the item shown.
SceneObject& MakeRow(SceneObject& list, int number) {
  SceneObject& row = Part(list, "Row" + std::to_string(number), RectLayout::filling());
  row.addComponent<platform::ImageView>(RoundedPicture(1100, int(kListRowHeight) - 8, 20), kPanelInner);
  Part(row, "Avatar", RectLayout::centredAt({0, 0.5f}, {kAvatarSize, kAvatarSize}, {kGap + kAvatarSize / 2, 0}))
      .addComponent<platform::ImageView>();
  // Runs from 112 at the left to 262 before the right edge, which leaves a gap of 16 to the
  // trailing part.
  PlainText(row, "Name", {{0, 0}, {1, 1}, {2 * kGap + kAvatarSize, 0}, {-kEndWidth - 2 * kGap, 0}}, "",
            Style(kTextSize, kIvory, false, platform::HorizontalAlign::Left));
  // Takes the same strip as the button, 246 to 16 from the right edge; BindRow shows just one of
  // the two.
  PlainText(row, "Trailing", {{1, 0}, {1, 1}, {-kEndWidth - kGap, 0}, {-kGap, 0}}, "",
            Style(kSmallTextSize, kMuted, false, platform::HorizontalAlign::Right));
  TextButton(row, "btn_row", RectLayout::centredAt({1, 0.5f}, {kEndWidth, kButtonHeight}, {-kGap - kEndWidth / 2, 0}),
             {kEndWidth, kButtonHeight}, kSecondary, "", false, nullptr, kSmallTextSize);
  // Rows are made while the list scrolls, after the screen was mirrored: each row reads from the right itself.
  MirrorForRightToLeft(row);
  return row;
}

void BindRow(SceneObject& row, const ListItem& item, std::function<void()> click) {
  auto* picture = row.child("Avatar")->getComponent<platform::ImageView>();
  const platform::Image avatar =
      item.avatar.empty() ? platform::Image{} : screen_pictures::Avatar(row.runtime(), item.avatar);
  picture->setImage(avatar);
  // Without a picture the view is made transparent, so no blank tinted square appears.
  picture->setAlpha(avatar.empty() ? 0 : 1);
  SetPlainText(*row.child("Name")->getComponent<platform::TextView>(), item.name);
  SceneObject& trailing = *row.child("Trailing");
  SceneObject& button = *row.child("btn_row");
  trailing.setActive(item.buttonKey.empty());
  button.setActive(!item.buttonKey.empty());
  SetPlainText(*trailing.getComponent<platform::TextView>(), item.trailing);
  // Set as plain text because the key depends on the item; after a language change it is
  // translated only when the row is bound again.
  SetPlainText(*button.child("Label")->getComponent<platform::TextView>(),
               item.buttonKey.empty() ? std::string{} : Localized(item.buttonKey));
  auto* press = button.getComponent<platform::Button>();
  // Otherwise a row bound again would also report the index of its earlier item.
  press->removeAllListeners();
  press->addClickListener(std::move(click));
}

}  // namespace

platform::ScrollList& List(SceneObject& parent, std::string name, const RectLayout& layout, int itemCount,
                           std::function<ListItem(int)> item, std::function<void(int)> onButton) {
  SceneObject& object = Part(parent, std::move(name), layout);
  object.addTag("DontMirror");  // its rows mirror themselves
  auto& list = object.addComponent<platform::ScrollList>();
  list.rowHeight = kListRowHeight;
  list.spacing = 8;
  // Shared, so that copies of the adapter's function go on with one count and row names do not
  // repeat.
  auto made = std::make_shared<int>(0);
  // One handler shared by the clicks of all rows; it may be empty, which is checked at the press.
  auto button = std::make_shared<std::function<void(int)>>(std::move(onButton));
  list.setAdapter({[made](SceneObject& listObject) -> SceneObject& { return MakeRow(listObject, (*made)++); },
                   [item = std::move(item), button](SceneObject& row, int index) {
                     // The item is asked for at each binding, so a row shows the data as it is
                     // then.
                     BindRow(row, item(index), [button, index] {
                       if (*button) (*button)(index);
                     });
                   }});
  list.setItemCount(itemCount);
  return list;
}

}  // namespace ui
