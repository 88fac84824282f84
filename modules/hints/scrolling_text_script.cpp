/*
 * Drives a ticker whose whole position is one number, currentMainTextXOffset, from which both
 * separators and both text copies are placed. A hint change goes through Show, which writes the
 * text, measures the boxes, sets the offset and places the objects; the order matters because each
 * step uses the results of the one before. From then on update() lowers the offset and jumps it
 * forward by one period, a text plus a separator, when the strip reaches its end. No new hint is
 * shown while isWorking is false or no service is ready.
 */
#include "modules/hints/scrolling_text_script.h"

#include <algorithm>
#include <cmath>

#include "config/debug.h"
#include "modules/hints/hints_document.h"
#include "modules/hints/hints_languages.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/text_renderer.h"

namespace HintsManager {

namespace {

// A missing object or one without a UiRect counts as 0 wide, so an unassigned separator simply
// takes no room in the strip.
float WidthOf(const platform::SceneObject* object) {
  const auto* rect = object ? object->getComponent<platform::UiRect>() : nullptr;
  return rect ? rect->size().x : 0;
}

// A box centred on its anchor, of the given width.
void SetWidth(platform::SceneObject& object, float width) {
  if (auto* rect = object.getComponent<platform::UiRect>()) {
    // The midpoint stays put: edges at -100 and 300 set to width 600 have centre 100 and become
    // -200 and 400.
    const float centre = (rect->offsetMin.x + rect->offsetMax.x) / 2;
    rect->offsetMin.x = centre - width / 2;
    rect->offsetMax.x = centre + width / 2;
  }
}

void PlaceAt(platform::SceneObject* object, float x) {
  if (object) object->transform().setLocalPosition({x, 0, 0});
}

}  // namespace

void ScrollingTextScript::awake() {
  isWorking = true;
  inMotion = false;
  currentMainTextXOffset = moveStartWidth;
  if (!textObj1 || !textObj2) {
    Debug::LogWarning(
        "ScrollingTextScript.Start: hintText value not assigned. Searching for Text component in children.");
    platform::TextView* found[2] = {nullptr, nullptr};
    int count = 0;
    // Searches breadth first from this object itself and stops at the second text view found.
    std::vector<platform::SceneObject*> open{&object()};
    while (!open.empty() && count < 2) {
      platform::SceneObject* at = open.front();
      open.erase(open.begin());
      if (auto* view = at->getComponent<platform::TextView>()) found[count++] = view;
      open.insert(open.end(), at->children().begin(), at->children().end());
    }
    // A view already assigned to the other slot is passed over. With a single view in the tree
    // both slots end up holding it, which the equality test below turns into isWorking = false.
    if (!textObj1) textObj1 = found[0] && found[0] != textObj2.get() ? found[0] : found[1];
    if (!textObj2) textObj2 = found[1] && found[1] != textObj1.get() ? found[1] : found[0];
  }
  if (!mainObj) {
    Debug::LogWarning("ScrollingTextScript.Start: mainObj value not assigned. Assigning own gameObject.");
    mainObj = &object();
  }
  if (!textObj1 || !textObj2 || textObj1.get() == textObj2.get()) {
    Debug::LogError("ScrollingTextScript.Start: could not find both text objects to display hints.");
    isWorking = false;
  }
  if (mainObj.get() != &object()) mainObj->setActive(false);
}

void ScrollingTextScript::start() {
  if (mainObj.get() != &object()) mainObj->setActive(false);
  // The callback captures this, so onDestroy() has to leave the subscription before the object is
  // gone.
  subscription_.joinWhileLoading([this] { NextHint(); });
  RandomHint();
}

// Show raises showing_ around setActive(true); without that test, an enable raised by the
// activation would pick another hint over the one just written.
void ScrollingTextScript::onEnable() {
  if (isWorking && !showing_) RandomHint();
}

void ScrollingTextScript::onDestroy() { subscription_.leave(); }

void ScrollingTextScript::RandomHint() {
  HintsScript* service = ReadyService();
  if (!isWorking || !service) return;
  Show(PickRandomHint(int(service->viableHints.size()), lastHintId), {}, true);
}

void ScrollingTextScript::NextHint() {
  HintsScript* service = ReadyService();
  if (!isWorking || !service) return;
  Show(PickNextHint(int(service->viableHints.size()), currentHintNr), {}, true);
}

void ScrollingTextScript::OnLanguageChange(const std::string& newLangName) {
  Debug::Log("ScrollingTextScript: OnLangChange called with newLang = " + newLangName);
  if (isWorking && ReadyService()) Show(currentHintNr, newLangName, false);
}

void ScrollingTextScript::Show(int n, const std::string& languageName, bool restart) {
  HintsScript* service = ReadyService();
  if (!service) return;
  SetTexts(HintTextIn(*service, n, languageName));
  ReInitInternalVars();
  if (restart) {
    currentMainTextXOffset = moveStartWidth;
    inMotion = true;
  } else {
    // The new text may be narrower, leaving the kept offset beyond the new end. With a period of
    // 1860 and an end of -2160, an offset of -2900 becomes -1040. The period > 0 test prevents an
    // endless loop when all widths are 0.
    const float period = textFieldWidth + imageWidth;
    while (period > 0 && currentMainTextXOffset < moveEndWidth) currentMainTextXOffset += period;
    currentMainTextXOffset = std::min(currentMainTextXOffset, moveStartWidth);
  }
  SetTextObjPositions();
  lastHintId = currentHintNr = n;
  showing_ = true;
  if (platform::SceneObject* main = mainObj.get()) main->setActive(true);
  showing_ = false;
}

void ScrollingTextScript::SetTexts(const std::string& text) {
  const std::string plain = PlainHintText(text);
  movesRight_ = IsRightToLeftText(plain);
  for (platform::TextView* view : {textObj1.get(), textObj2.get()}) {
    if (!view) continue;
    // Markup and wrapping are off because the box width is measured for one line of plain text.
    view->style().richText = false;
    view->style().wrap = false;
    view->setRightToLeft(movesRight_);
    view->setText(plain);
  }
}

void ScrollingTextScript::ReInitInternalVars() {
  platform::TextView* first = textObj1.get();
  platform::TextView* second = textObj2.get();
  if (!first || !second) return;
  second->setText(first->text());
  // Has to run before the widths are read below, since it resizes the very boxes that
  // textFieldWidth is taken from.
  ResetTextBoxesSizes();
  if (platform::SceneObject* mask = maskParentObj.get()) {
    if (first->object().parent() != mask) first->object().setParent(mask, false);
    if (second->object().parent() != mask) second->object().setParent(mask, false);
  }
  displayFieldWidth = WidthOf(maskParentObj.get());
  displayFieldHalfWidth = displayFieldWidth / 2;
  textFieldWidth = WidthOf(&first->object());
  textFieldHalfWidth = textFieldWidth / 2;
  imageWidth = WidthOf(intervalObj1.get());
  imageHalfWidth = imageWidth / 2;
  // Example with a field of 600, a separator of 40 and a text of 1820: the start is 300 + 40 + 20
  // = 360, so the first separator's left edge (340) is still outside the field's edge at 300. The
  // end is -300 - 1820 - 40 = -2160, where the second separator's centre lies on the field's left
  // edge.
  moveStartWidth = displayFieldHalfWidth + imageWidth + imageHalfWidth;
  moveEndWidth = -displayFieldHalfWidth - textFieldWidth - imageWidth;
}

void ScrollingTextScript::ResetTextBoxesSizes() {
  platform::TextView* first = textObj1.get();
  platform::TextView* second = textObj2.get();
  if (!first || !second) return;
  // An assigned canvas overwrites the minimum on each call, so the member's preset value counts
  // only without one.
  if (const platform::UiRect* canvas = canvasRectTransform.get()) minTextFieldWidth = canvas->size().x;
  platform::TextStyle& style = first->style();
  const platform::TextStyle remembered = style;
  // Measured once at the largest size, then widened to the next whole step.
  style.bestFit = false;
  // style refers to the view's own style, so the measuring values must be undone from the copy
  // before anything else uses it.
  style.size = remembered.maxSize;
  const float needed = first->text().empty() ? 0 : first->preferredWidth();
  style = remembered;
  float width = minTextFieldWidth + 20;
  if (!first->text().empty() && needed <= 0) {
    Debug::LogError("Failed to generate fit size");
  } else if (needed > width) {
    // With a minimum of 1800 and a step of 100, a needed width of 2350 exceeds 1820 by 530, which
    // rounds up to 6 steps and gives 2420. The lower limit of 1 keeps a zero or negative step from
    // breaking the division.
    width += std::ceil((needed - width) / std::max(1.0f, textWidthChangeStep)) * std::max(1.0f, textWidthChangeStep);
  }
  if (width > kMaxTextFieldWidth) {
    Debug::LogError("Failed to generate fit size");
    width = kMaxTextFieldWidth;
  }
  SetWidth(first->object(), width);
  style.bestFit = true;
  style.minSize = std::max(2, remembered.minSize - 1);
  ResetBestFitField(*first);
  style = remembered;
  // Both copies need the same width, because the strip's arithmetic uses a single textFieldWidth
  // for the two.
  SetWidth(second->object(), width);
  second->style() = style;
}

int ScrollingTextScript::ResetBestFitField(platform::TextView& textView) {
  auto* renderer = runtime().service<platform::TextRenderer>();
  const float width = WidthOf(&textView.object());
  const auto* rect = textView.object().getComponent<platform::UiRect>();
  const float height = rect ? rect->size().y : 0;
  // Without a renderer or a box width the answer is 0; an empty text gets it without an error in
  // the log.
  if (!renderer || width <= 0) {
    if (!textView.text().empty()) Debug::LogError("Failed to generate fit size");
    return 0;
  }
  return renderer->fittedSize(textView.text(), textView.style(), width, height);
}

void ScrollingTextScript::update() {
  if (!isWorking || !inMotion) return;
  currentMainTextXOffset -= float(runtime().time().deltaTime()) * scrollSpeed;
  // The jump is invisible: the first separator and text land exactly where the second pair stood,
  // and both texts are the same.
  if (currentMainTextXOffset < moveEndWidth) currentMainTextXOffset += textFieldWidth + imageWidth;
  SetTextObjPositions();
}

void ScrollingTextScript::SetTextObjPositions() {
  // A right-to-left hint runs the same strip mirrored: it enters from the left and moves right.
  const float side = movesRight_ ? -1.0f : 1.0f;
  const float x = currentMainTextXOffset;
  PlaceAt(intervalObj1.get(), side * x);
  PlaceAt(textObj1 ? &textObj1->object() : nullptr, side * (x + imageHalfWidth + textFieldHalfWidth));
  // The second pair is the first shifted by textFieldWidth + imageWidth; update() adds the same
  // sum, so the two must change together.
  PlaceAt(intervalObj2.get(), side * (x + textFieldWidth + imageWidth));
  PlaceAt(textObj2 ? &textObj2->object() : nullptr,
          side * (x + textFieldWidth + textFieldHalfWidth + imageWidth + imageHalfWidth));
}

}  // namespace HintsManager
