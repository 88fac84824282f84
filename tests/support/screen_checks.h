#pragma once
// Checks of a drawn screen as a player would look at it: every shown button
// large enough to tap and apart from the others, every shown text at least
// 14 px high and really drawn, every button and panel in the one look of the
// screen kit, and on a notched screen every button clear of the covered edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "platform/view/safe_area.h"
#include "shell/ui/ui_kit.h"

inline std::string PathOf(const platform::SceneObject& object) {
  std::string path = object.name();
  for (const platform::SceneObject* node = object.parent(); node; node = node->parent())
    path = node->name() + "/" + path;
  return path;
}

inline bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

inline bool Inside(const platform::SceneObject& object, const platform::SceneObject& ancestor) {
  for (const platform::SceneObject* node = &object; node; node = node->parent())
    if (node == &ancestor) return true;
  return false;
}

// Every shown button and toggle below root: at least 44 px high, none
// overlapping another, and no text of the screen lying over one that is not its own.
inline void ExpectTappableApart(const platform::SceneObject& root) {
  std::vector<std::pair<std::string, platform::Rect>> targets;
  std::vector<const platform::SceneObject*> targetObjects, textObjects;
  std::vector<const platform::SceneObject*> pending{&root};
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const platform::SceneObject& node = *pending[i];
    for (const platform::SceneObject* child : node.children()) pending.push_back(child);
    if (!platform::isShownOnCanvas(node)) continue;
    if (const auto* target = node.getComponent<platform::UiTarget>();
        target && (node.getComponent<platform::Button>() || node.getComponent<platform::Toggle>())) {
      targets.emplace_back(PathOf(node), target->screenRect());
      targetObjects.push_back(&node);
    }
    if (const auto* view = node.getComponent<platform::TextView>(); view && !view->text().empty())
      textObjects.push_back(&node);
  }
  for (const platform::SceneObject* text : textObjects) {
    for (const platform::SceneObject* target : targetObjects) {
      if (Inside(*text, *target)) continue;
      EXPECT_FALSE(Overlap(platform::shownRect(*text), platform::shownRect(*target)))
          << PathOf(*text) << " lies over " << PathOf(*target);
    }
  }
  ASSERT_FALSE(targets.empty());
  // On a notched screen no control's press point lies under the covered edges.
  const auto* area = root.runtime().service<platform::SafeArea>();
  const platform::Canvas* canvas = platform::canvasOf(root);
  if (area && area->reported() && canvas) {
    const platform::Rect safe = area->inside(canvas->screenSize());
    for (const platform::SceneObject* node : targetObjects) {
      const platform::Vec2 press = node->getComponent<platform::UiTarget>()->pressPoint();
      EXPECT_TRUE(safe.contains(press.x, press.y))
          << PathOf(*node) << " is pressed at " << press.x << "," << press.y << ", under the notch";
    }
  }
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_GE(targets[i].second.height, 44.0f) << targets[i].first;
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const platform::Rect& a = targets[i].second;
      const platform::Rect& b = targets[j].second;
      EXPECT_FALSE(Overlap(a, b)) << targets[i].first << " overlaps " << targets[j].first;
    }
  }
}

// Every shown, non-empty text below root: drawn at 14 px or more, with ink inside its box.
// A text wholly outside the picture (a ticker's copy waiting its turn) is not looked at.
inline void ExpectTextsLegible(const platform::SceneObject& root, const platform::Image& shot) {
  std::vector<const platform::SceneObject*> pending{&root};
  int texts = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const platform::SceneObject& node = *pending[i];
    for (const platform::SceneObject* child : node.children()) pending.push_back(child);
    const auto* view = node.getComponent<platform::TextView>();
    if (!view || view->text().empty() || !platform::isShownOnCanvas(node)) continue;
    const platform::Rect r = platform::shownRect(node);
    if (r.right() <= 0 || r.bottom() <= 0 || r.x >= float(shot.width()) || r.y >= float(shot.height())) continue;
    ++texts;
    EXPECT_GE(view->drawnFontSize(), 14) << PathOf(node) << ": " << view->text();
    int ink = 0;
    const platform::Color back = shot.pixel(int(r.x) + 1, int(r.y) + 1);
    for (int y = int(r.y); y < int(r.bottom()); ++y)
      for (int x = int(r.x); x < int(r.right()); ++x) {
        const platform::Color c = shot.pixel(x, y);
        ink += std::abs(int(c.r) - back.r) + std::abs(int(c.g) - back.g) + std::abs(int(c.b) - back.b) > 150;
      }
    EXPECT_GT(ink, 20) << PathOf(node) << ": no glyphs drawn for " << view->text();
  }
  EXPECT_GT(texts, 0);
}

// Every shown button, toggle and panel below root is drawn by the screen kit:
// its picture made by the kit and its colour one of the kit's palette.
inline void ExpectDrawnByTheKit(const platform::SceneObject& root) {
  std::vector<const platform::SceneObject*> pending{&root};
  int checked = 0;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const platform::SceneObject& node = *pending[i];
    for (const platform::SceneObject* child : node.children()) pending.push_back(child);
    if (!platform::isShownOnCanvas(node)) continue;
    const bool control = node.getComponent<platform::Button>() || node.getComponent<platform::Toggle>();
    if (!control && node.name() != "Panel") continue;
    const auto* image = node.getComponent<platform::ImageView>();
    ++checked;
    if (!image) {
      ADD_FAILURE() << PathOf(node) << " has no picture";
      continue;
    }
    EXPECT_TRUE(ui::IsKitPicture(image->image())) << PathOf(node) << " is not drawn by the kit";
    EXPECT_TRUE(ui::IsKitColour(image->color())) << PathOf(node) << " has a colour outside the kit's palette";
  }
  EXPECT_GT(checked, 0);
}
