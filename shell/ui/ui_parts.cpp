/*
 * Builders add named objects below a parent, and fillers find them again by path and change one
 * component. Nothing is kept between calls, so the names handed to a builder are the whole link to
 * the fillers, and renaming a part means changing the paths that reach it. Parts start blank or
 * hidden where their content comes later: texts empty, the ring at zero, the winner mark off.
 * ArrangeButtons runs after the buttons have been shown or hidden, since it places just the active
 * ones.
 */
#include "shell/ui/ui_parts.h"

#include <vector>

#include "config/debug.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "platform/view/image.h"
#include "shell/localization/text_language.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized_text.h"
#include "shell/ui/ui_rows.h"

namespace ui {

using platform::Color;
using platform::RectLayout;
using platform::SceneObject;
using platform::TextStyle;
using platform::Vec2;

namespace {

SceneObject* Find(SceneObject& root, std::string_view path) {
  SceneObject* part = root.child(path);
  if (!part) Debug::LogWarning(platform::concat("Screen part missing: ", path), LogContext{root.name()});
  return part;
}

}  // namespace

// For a root named "Main", "Main/Panel" looks up "Panel". "Main/" is too short, and "Main2/Panel"
// fails on the character after the prefix. The length is tested before that character is read, so
// a path equal to the root's name cannot run past its end.
SceneObject* PartByPath(SceneObject& root, std::string_view path) {
  const std::string& prefix = root.name();
  if (path.substr(0, prefix.size()) != prefix || path.size() <= prefix.size() + 1 || path[prefix.size()] != '/')
    return nullptr;
  return root.child(path.substr(prefix.size() + 1));
}

SceneObject& Group(SceneObject& parent, std::string name, const RectLayout& layout) {
  SceneObject& group = Part(parent, std::move(name), layout);
  group.addComponent<platform::ViewGroup>();
  return group;
}

TextStyle FitStyle(int size, Color color, bool bold) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.align = platform::HorizontalAlign::Center;
  style.bestFit = true;
  style.maxSize = size;
  // Taking the smaller value keeps minSize from exceeding maxSize when a style is asked for below
  // the small text size.
  style.minSize = std::min(size, kSmallTextSize - 2);
  return style;
}

SceneObject& Text(SceneObject& parent, std::string name, const RectLayout& layout, const TextStyle& style) {
  SceneObject& text = Part(parent, std::move(name), layout);
  text.addComponent<platform::TextView>(std::string{}, style);
  return text;
}

SceneObject& Label(SceneObject& parent, std::string name, const RectLayout& layout, const TextStyle& style,
                   std::string key) {
  SceneObject& label = Text(parent, std::move(name), layout, style);
  label.addComponent<LocalizedTextMesh>(std::move(key));
  label.addTag(kTranslateTag);
  return label;
}

// The picture is made for a width of 260 and the layout is a starting place: ArrangeButtons later
// replaces the layout with its own width and position.
SceneObject& PanelButton(SceneObject& parent, std::string name, std::string labelKey, Color color,
                         std::function<void()> click) {
  SceneObject& button = Part(parent, std::move(name), RectLayout::centredAt({0.5f, 1}, {260, kPanelButtonHeight}));
  button.addComponent<platform::ImageView>(RoundedPicture(260, int(kPanelButtonHeight), 24), color);
  button.addComponent<platform::Button>().addClickListener(std::move(click));
  TextStyle label = FitStyle(30, kIvory, true);
  label.wrap = false;  // one line, made smaller where a language needs it
  Label(button, "label", RectLayout::filling(8), label, std::move(labelKey));
  return button;
}

SceneObject& Ring(SceneObject& parent, std::string name, const RectLayout& layout, std::string textName,
                  std::string signName) {
  // The track copies the name before the ring takes it by move. The ring lies inside the track, so
  // a ring named "Rate" is filled at "RateTrack/Rate", and its texts are siblings of the ring at
  // "RateTrack/...".
  SceneObject& track = Part(parent, name + "Track", layout);
  track.addComponent<platform::ImageView>(platform::ringImage(256, 0.16f, Color{255, 255, 255, 40}));
  SceneObject& ring = Part(track, std::move(name), RectLayout::filling());
  auto& fill = ring.addComponent<platform::ImageView>(platform::ringImage(256, 0.16f, Color::hex(0x66BB6A)));
  platform::FillOptions options;
  options.method = platform::FillMethod::Radial360;
  options.amount = 0;
  fill.setFill(options);
  Text(track, std::move(textName), {{0.15f, 0.2f}, {0.85f, 0.6f}}, FitStyle(50, kIvory, true));
  Text(track, std::move(signName), {{0.25f, 0.58f}, {0.75f, 0.84f}}, FitStyle(kSmallTextSize - 1, kMuted))
      .getComponent<platform::TextView>()
      ->setText("%");
  return ring;
}

// Number and label share a cell of their own, because SetCount hides the number's parent; placed
// straight in the panel, the number would take the panel with it.
void Count(SceneObject& parent, std::string name, const RectLayout& layout, std::string labelKey) {
  SceneObject& cell = Part(parent, name + "Cell", layout);
  Text(cell, std::move(name), {{0, 0}, {1, 0.5f}}, FitStyle(42, kIvory, true));
  Label(cell, "label", {{0, 0.5f}, {1, 1}}, FitStyle(kSmallTextSize - 1, kMuted), std::move(labelKey));
}

void Avatar(SceneObject& parent, std::string name, std::string winnerName, float x, float y, float size) {
  const Vec2 anchor{x, 0}, centre{0, y};
  // The ring is 1.22 times the picture: for size 100 it measures 122 and stands out 11 on each
  // side. Both share anchor and centre, so they stay concentric.
  SceneObject& mark =
      Part(parent, std::move(winnerName), RectLayout::centredAt(anchor, {size * 1.22f, size * 1.22f}, centre));
  mark.addComponent<platform::ImageView>(platform::ringImage(256, 0.12f, kWinner));
  mark.setActive(false);
  Part(parent, std::move(name), RectLayout::centredAt(anchor, {size, size}, centre))
      .addComponent<platform::ImageView>();
}

void SetText(SceneObject& root, std::string_view path, std::string text, bool localised) {
  SceneObject* part = Find(root, path);
  platform::TextView* view = part ? part->getComponent<platform::TextView>() : nullptr;
  if (!view) return;
  // Rich text is switched off so that markup typed into a player's name shows as plain characters.
  view->style().richText = false;
  // Both directions are set each time, as the same view may have held a text of the other kind
  // before.
  if (localised) ApplyTextDirection(*view, *part);
  else view->setRightToLeft(false);
  view->setText(std::move(text));
}

void SetCount(SceneObject& root, std::string_view path, std::string number) {
  // Emptiness is read here, before the number is moved into SetText. A later number that isn't
  // empty turns the cell on again.
  if (SceneObject* part = Find(root, path); part && part->parent()) part->parent()->setActive(!number.empty());
  SetText(root, path, std::move(number));
}

void SetTextColor(SceneObject& root, std::string_view path, Color color) {
  SceneObject* part = Find(root, path);
  if (auto* view = part ? part->getComponent<platform::TextView>() : nullptr) view->setColor(color);
}

void SetShown(SceneObject& root, std::string_view path, bool shown) {
  SceneObject* part = Find(root, path);
  if (!part) return;
  // A part with a ViewGroup is switched through the group and its active flag stays as it was.
  // PanelButton adds no group, so its buttons are deactivated, which is what ArrangeButtons
  // checks.
  if (auto* group = part->getComponent<platform::ViewGroup>()) group->setShown(shown);
  else part->setActive(shown);
}

void SetRing(SceneObject& root, std::string_view path, float amount) {
  SceneObject* part = Find(root, path);
  if (auto* ring = part ? part->getComponent<platform::ImageView>() : nullptr) ring->setFillAmount(amount);
}

void SetPicture(SceneObject& root, std::string_view path, const std::string& resource) {
  SceneObject* part = Find(root, path);
  auto* view = part ? part->getComponent<platform::ImageView>() : nullptr;
  if (!view) return;
  const auto* resources = root.runtime().service<platform::files::Resources>();
  const auto file = resources ? resources->resolve(resource) : std::nullopt;
  // A missing Resources service ends here too. Clearing the image and the alpha keeps the previous
  // picture from staying on view.
  if (!file) {
    Debug::LogWarning("Picture not found: " + resource, LogContext{root.name()});
    view->setImage({});
    view->setAlpha(0);
    return;
  }
  view->setImage(platform::Image::loadPng(file->string()));
  // Undoes the zero alpha an earlier failed load may have left on this view.
  view->setAlpha(1);
}

void ArrangeButtons(SceneObject& root, std::initializer_list<std::string_view> paths, float width) {
  std::vector<platform::UiRect*> shown;
  for (std::string_view path : paths)
    if (SceneObject* button = Find(root, path); button && button->activeSelf())
      if (auto* rect = button->getComponent<platform::UiRect>()) shown.push_back(rect);
  // With no buttons, the unsigned size() - 1 below would wrap to a huge number.
  if (shown.empty()) return;
  // Persian reads from the right: the first button stands there.
  const bool mirrored = TextLanguage::IsRightToLeft(Prefs::language);
  const float gap = 28, total = float(shown.size()) * width + float(shown.size() - 1) * gap;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::size_t slot = mirrored ? shown.size() - 1 - i : i;
    // Two buttons 260 wide give a total of 548 and centres at -144 and 144. Mirrored, the first
    // button takes slot 1 and stands at 144.
    const float centre = -total / 2 + width / 2 + float(slot) * (width + gap);
    // The cast assigns just the layout part of the UiRect and leaves the rest of the component
    // alone.
    static_cast<platform::RectLayout&>(*shown[i]) =
        RectLayout::centredAt({0.5f, 1}, {width, kPanelButtonHeight}, {centre, -kButtonsAboveBottom});
  }
}

}  // namespace ui
