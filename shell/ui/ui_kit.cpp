/*
 * Draws the shared pictures in code and assembles texts, panels and buttons from small parts. Each
 * builder starts with Part, which gives the object its rectangle, and then adds the visible
 * components. Pictures are cached by their dimensions and their pixel addresses recorded, so that
 * the kit can recognise its own work. Mirroring works on a finished tree and keeps its state as a
 * tag on the root.
 */
#include "shell/ui/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "platform/view/mesh.h"
#include "shell/localization/text_language.h"
#include "shell/platform_bridge/iphonex_wrapper.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized_text.h"

namespace ui {

using platform::Color;
using platform::SceneObject;

namespace {

// Every picture the kit has made, by its pixels (copies share them).
std::set<const void*>& madePictures() {
  // Holds bare addresses. They stay valid because the caches in RoundedPicture and DieFace keep a
  // copy of each picture for the whole run, so no other picture can take over an address.
  static std::set<const void*> made;
  return made;
}

}  // namespace

bool IsKitPicture(const platform::Image& picture) {
  return !picture.empty() && madePictures().count(picture.surface()) > 0;
}

// Alpha is left out of the comparison, so a faded palette colour still counts, as does kPanel with
// its own alpha of 236.
bool IsKitColour(Color color) {
  for (Color kit :
       {kIvory, kGold, kMuted, kPanel, kPanelInner, kPrimary, kSecondary, kWood, kChosen, kSwitchOff, kChipIdle})
    if (kit.r == color.r && kit.g == color.g && kit.b == color.b) return true;
  return false;
}

platform::Image RoundedPicture(int width, int height, int radius) {
  static std::map<std::tuple<int, int, int>, platform::Image> made;
  // The key holds the radius as requested, before it is limited below.
  auto key = std::make_tuple(width, height, radius);
  if (auto found = made.find(key); found != made.end()) return found->second;
  platform::Image picture(width, height, Color::clear());
  // At most half the shorter side: 174 x 40 with radius 28 gets 20. This also keeps the lower
  // bound of the two clamps below from passing the upper one.
  const float r = float(std::min(radius, std::min(width, height) / 2));
  for (int y = 0; y < height; ++y) {
    // Falls from 1.0 in the top row to 0.84 in the bottom row; the max avoids a division by zero
    // for a height of 1.
    const float shade = 1.0f - 0.16f * float(y) / float(std::max(1, height - 1));
    for (int x = 0; x < width; ++x) {
      // Distance outside the rounded rectangle, for a soft edge.
      const float cx = std::clamp(float(x) + 0.5f, r, float(width) - r);
      const float cy = std::clamp(float(y) + 0.5f, r, float(height) - r);
      // Negative inside, positive outside. With radius 20 the corner pixel is 27.6 from the arc's
      // centre, so d is 7.6 and it stays clear; d = 0 gives half coverage, and -0.5 or less gives
      // full.
      const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - r;
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      // A lighter rim just inside the edge lets buttons read on any background.
      const float rim = d > -3.0f ? 1.0f : shade;
      // Grey only, since the control's colour tints it; coverage goes into alpha alone.
      const auto v = std::uint8_t(std::lround(255 * rim));
      picture.setPixel(x, y, Color{v, v, v, std::uint8_t(std::lround(255 * coverage))});
    }
  }
  made.emplace(key, picture);
  madePictures().insert(picture.surface());
  return picture;
}

platform::Image DieFace(int face, int size) {
  static std::map<std::pair<int, int>, platform::Image> made;
  if (auto found = made.find({face, size}); found != made.end()) return found->second;
  const platform::Image atlas = platform::dieAtlas(size, kIvory, platform::Color::hex(0x1B2420));
  // The atlas has three faces to a row. Face 5 at size 64 is cell 4, column 1 and row 1, so it is
  // copied from (64, 64). A face out of range is drawn as the nearest valid one.
  const int cell = std::clamp(face, 1, 6) - 1;
  platform::Image picture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) picture.setPixel(x, y, atlas.pixel((cell % 3) * size + x, (cell / 3) * size + y));
  made.emplace(std::make_pair(face, size), picture);
  madePictures().insert(picture.surface());
  return picture;
}

SceneObject& ScreenRoot(platform::Scene& scene, std::string name, int order) {
  SceneObject& root = scene.createObject(std::move(name));
  root.addComponent<platform::Canvas>().setOrder(order);
  iPhoneX_Wrapper::AttachTo(root);
  return root;
}

SceneObject& Part(SceneObject& parent, std::string name, const platform::RectLayout& layout) {
  SceneObject& part = parent.runtime().createObject(std::move(name), &parent);
  part.addComponent<platform::UiRect>(layout);
  return part;
}

// The layout places the panel, while size only sets the pixels of its picture; both should
// describe the same shape or the corners are stretched.
SceneObject& Panel(SceneObject& parent, std::string name, const platform::RectLayout& layout, platform::Vec2 size,
                   Color color) {
  SceneObject& panel = Part(parent, std::move(name), layout);
  panel.addComponent<platform::ImageView>(RoundedPicture(int(size.x), int(size.y), 28), color);
  return panel;
}

platform::TextStyle Style(int size, Color color, bool bold, platform::HorizontalAlign align) {
  platform::TextStyle style;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.align = align;
  style.bestFit = true;
  style.maxSize = size;
  // The smallest size best fit may shrink to: two thirds of the size, but not below 26. Size 48
  // may go down to 32, size 32 only to 26.
  style.minSize = std::max(kSmallTextSize - 2, size * 2 / 3);
  return style;
}

platform::TextView& KeyText(SceneObject& parent, std::string name, const platform::RectLayout& layout, std::string key,
                            const platform::TextStyle& style) {
  SceneObject& part = Part(parent, std::move(name), layout);
  // The text control must come before LocalizedTextMesh, which looks for it on waking and only
  // logs a warning when there is none.
  auto& view = part.addComponent<platform::TextView>(std::string{}, style);
  part.addComponent<LocalizedTextMesh>(std::move(key));
  part.addTag(kTranslateTag);
  return view;
}

platform::TextView& PlainText(SceneObject& parent, std::string name, const platform::RectLayout& layout,
                              std::string text, const platform::TextStyle& style) {
  SceneObject& part = Part(parent, std::move(name), layout);
  auto& view = part.addComponent<platform::TextView>(std::string{}, style);
  SetPlainText(view, std::move(text));
  return view;
}

void SetPlainText(platform::TextView& view, std::string text) {
  // Switched off before the text is set, so that a name containing markup characters appears as
  // typed.
  view.style().richText = false;
  ApplyTextDirection(view, view.object());
  view.setText(std::move(text));
}

platform::Button& TextButton(SceneObject& parent, std::string name, const platform::RectLayout& layout,
                             platform::Vec2 size, Color color, std::string label, bool labelIsKey,
                             std::function<void()> onClick, int textSize) {
  SceneObject& part = Part(parent, std::move(name), layout);
  part.addComponent<platform::ImageView>(RoundedPicture(int(size.x), int(size.y), int(std::min(size.y / 2, 24.0f))),
                                         color);
  auto& button = part.addComponent<platform::Button>();
  // Without a handler no listener is added; the caller can attach one later, as the settings
  // screen does.
  if (onClick) button.addClickListener(std::move(onClick));
  const platform::RectLayout inside = platform::RectLayout::filling(10);
  if (labelIsKey) KeyText(part, "Label", inside, std::move(label), Style(textSize, kIvory, true));
  else PlainText(part, "Label", inside, std::move(label), Style(textSize, kIvory, true));
  return button;
}

bool RightToLeft() { return TextLanguage::IsRightToLeft(Prefs::language); }

namespace {

constexpr std::string_view kMirroredTag = "Mirrored";
constexpr std::string_view kDontMirrorTag = "DontMirror";

// Mirrors the layout below root from left to right; texts that keep their own
// direction ("DontRTL") swap their alignment with it.
void Mirror(SceneObject& root) {
  std::vector<SceneObject*> pending;
  for (SceneObject* child : root.children())
    if (!child->hasTag(kDontMirrorTag)) pending.push_back(child);
  // The list grows while it is walked, so it is indexed, as push_back may invalidate iterators.
  // Leaving out a "DontMirror" part leaves out everything below it too.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    for (SceneObject* child : pending[i]->children())
      if (!child->hasTag(kDontMirrorTag)) pending.push_back(child);
    if (auto* rect = pending[i]->getComponent<platform::UiRect>()) {
      // A copy is needed because each new edge comes from the opposite old one. Anchors 0 to 0
      // with offsets 40 to 200 become anchors 1 to 1 with offsets -200 to -40.
      const platform::RectLayout was = *rect;
      rect->anchorMin.x = 1 - was.anchorMax.x;
      rect->anchorMax.x = 1 - was.anchorMin.x;
      rect->offsetMin.x = -was.offsetMax.x;
      rect->offsetMax.x = -was.offsetMin.x;
    }
    if (auto* text = pending[i]->getComponent<platform::TextView>(); text && pending[i]->hasTag("DontRTL")) {
      auto& align = text->style().align;
      if (align == platform::HorizontalAlign::Left) align = platform::HorizontalAlign::Right;
      else if (align == platform::HorizontalAlign::Right) align = platform::HorizontalAlign::Left;
    }
  }
  // Mirroring twice restores the layout, so the tag flips with each pass and tells which state the
  // tree is in.
  if (root.hasTag(kMirroredTag)) root.removeTag(kMirroredTag);
  else root.addTag(kMirroredTag);
}

}  // namespace

void MirrorForRightToLeft(SceneObject& root) {
  // The tag check makes a repeated call harmless; this function never turns a mirrored tree back.
  if (RightToLeft() && !root.hasTag(kMirroredTag)) Mirror(root);
}

void FollowReadingDirection(SceneObject& root) {
  // Acts only when the tag and the language disagree, so a change between two languages of the
  // same direction moves nothing.
  if (RightToLeft() != root.hasTag(kMirroredTag)) Mirror(root);
}

}  // namespace ui
