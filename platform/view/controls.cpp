/*
 * Implements how the UI controls react to input, tell their listeners and draw themselves. Pointer
 * events or setters change a control's state, listeners are then called from a copy of their list,
 * and draw later reads the state with the scale and alpha in UiPaint. What draw depends on must
 * also go into addToKey, apart from rectangle and alpha. Button and Toggle pass presses on to a
 * surrounding ScrollList and ignore a click that ended a drag. Text is rendered through
 * TextPicture, which keeps the result between frames.
 */
#include "platform/view/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"
#include "platform/view/render_target.h"
#include "platform/view/scroll_list.h"
#include "platform/view/soft_blur.h"
#include "platform/view/utf8.h"

namespace platform {

// ---- Text

void TextPicture::draw(UiPaint& paint, const Rect& rect, const std::string& text, const TextStyle& style) {
  if (!paint.text || text.empty() || rect.empty()) return;
  // Only the rectangle's size is compared, not its position, so sliding a text reuses the picture.
  // Group alpha is applied when drawing and needs no new rendering either, while a new colour
  // does, being part of the style.
  if (!valid_ || text != text_ || !(style == style_) || rect.width != width_ || rect.height != height_ ||
      paint.scale != scale_) {
    TextStyle pixels = style;  // sizes are in reference units
    // Size 24 at scale 1.5 is rendered at 36 pixels. The lower bound of 1 keeps a tiny scale from
    // asking for size 0. The cache keeps the unscaled style and the scale separately, so the
    // comparison above works on what the caller passed.
    pixels.size = std::max(1, int(std::lround(float(style.size) * paint.scale)));
    pixels.minSize = std::max(1, int(std::lround(float(style.minSize) * paint.scale)));
    pixels.maxSize = std::max(1, int(std::lround(float(style.maxSize) * paint.scale)));
    rendered_ = paint.text->render(text, pixels, rect.width, style.bestFit ? rect.height : 0);
    text_ = text;
    style_ = style;
    width_ = rect.width;
    height_ = rect.height;
    scale_ = paint.scale;
    valid_ = true;
  }
  const Image& image = rendered_.image;
  if (image.empty()) return;
  const float h = float(image.height());
  float y = rect.y;
  // A picture taller than the rectangle is not shrunk here: 50 pixels centred in 30 start 10 above
  // the top edge.
  if (style.verticalAlign == VerticalAlign::Middle) y = rect.centerY() - h / 2;
  else if (style.verticalAlign == VerticalAlign::Bottom) y = rect.bottom() - h;
  paint.painter.drawImage(image, {rect.x, std::round(y), float(image.width()), h}, Color::white().fadedBy(paint.alpha));
}

float TextView::preferredWidth() const {
  // The style goes in unscaled, which is why the result is in reference units and not in pixels.
  TextRenderer* renderer = runtime().service<TextRenderer>();
  return renderer ? renderer->preferredWidth(text_, style_) : 0;
}

// ---- Image

void ImageView::setAlpha(float alpha) { color_.a = std::uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)); }

void ImageView::setFillAmount(float amount) {
  // Setting an amount switches part fill on with default options if it was off; clearFill brings
  // the whole picture back.
  if (!fill_) fill_ = FillOptions{};
  fill_->amount = std::clamp(amount, 0.0f, 1.0f);
}

// A field added to TextStyle has to be added here too, or a change of it would leave the key as it
// was.
void addStyleToKey(FrameKey& key, const TextStyle& style) {
  key.add(style.size);
  key.add(style.color);
  key.add(style.bold);
  key.add(style.align);
  key.add(style.verticalAlign);
  key.add(style.wrap);
  key.add(style.rightToLeft);
  key.add(style.bestFit);
  key.add(style.minSize);
  key.add(style.maxSize);
  key.add(style.richText);
}

void ImageView::addToKey(FrameKey& key) const {
  // The picture enters the key by the address of its surface, not by its pixels.
  key.add(static_cast<const void*>(image_.surface()));
  key.add(color_);
  key.add(fill_.has_value());
  if (fill_) {
    key.add(fill_->method);
    key.add(fill_->amount);
    key.add(fill_->clockwise);
    key.add(fill_->startDegrees);
    key.add(fill_->fromRight);
  }
}

void ImageView::draw(UiPaint& paint, const Rect& rect) {
  const Color tint = color_.fadedBy(paint.alpha);
  if (image_.empty()) {
    if (!fill_) {
      paint.painter.fillRect(rect, tint);
    } else if (fill_->method == FillMethod::Horizontal) {
      // At amount 0.25 a bar 200 wide covers 50 pixels, taken from the right edge when fromRight
      // is set.
      const float w = rect.width * fill_->amount;
      paint.painter.fillRect({fill_->fromRight ? rect.right() - w : rect.x, rect.y, w, rect.height}, tint);
    } else {
      // The remaining fill methods need a picture to cut from, so a single white pixel is
      // stretched over the rectangle and the tint gives it its colour. It is created once and
      // shared by all views.
      static const Image white(1, 1, Color::white());
      paint.painter.drawFilled(white, rect, *fill_, tint);
    }
    return;
  }
  if (fill_) paint.painter.drawFilled(image_, rect, *fill_, tint);
  else paint.painter.drawImage(image_, rect, tint);
}

// ---- Button

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Dropping the press here keeps the button from showing its pressed picture if it is made usable
  // again before the pointer goes up.
  if (!on) pressed_ = false;
  applyLook();
}

void Button::setPictures(Image normal, Image pressed, Image disabled) {
  normal_ = std::move(normal);
  pressedPicture_ = std::move(pressed);
  disabled_ = std::move(disabled);
  applyLook();
}

void Button::onClick(const PointerEvent&) {
  // A touch that scrolled the list must not also press the button it began on. Code that calls
  // click() directly skips this test.
  if (ScrollList* list = ScrollList::around(object()); list && list->lastTouchWasDrag()) return;
  click();
}

void Button::click() {
  if (!interactable_) return;
  // A listener removed during the round is still called this time, and one added is first called
  // on the next click.
  const auto listeners = listeners_;  // a listener may change the list
  for (const auto& listener : listeners) listener();
}

void Button::onPointerDown(const PointerEvent& event) {
  // The list hears of the press before the usability test, so a list can also be dragged by a
  // button that is switched off.
  if (ScrollList* list = ScrollList::around(object())) list->onPointerDown(event);
  if (!interactable_) return;
  pressed_ = true;
  applyLook();
}

void Button::onPointerUp(const PointerEvent& event) {
  if (ScrollList* list = ScrollList::around(object())) list->onPointerUp(event);
  pressed_ = false;
  applyLook();
}

void Button::applyLook() {
  if (isGone() || !object().getComponent<ImageView>()) return;
  ImageView& view = *object().getComponent<ImageView>();
  // Disabled goes before pressed, and pressed before normal; an empty picture falls through to
  // normal. If normal is empty as well, the view keeps the picture it has, so a button works
  // without setPictures.
  const Image& picture = !interactable_ && !disabled_.empty()   ? disabled_
                         : pressed_ && !pressedPicture_.empty() ? pressedPicture_
                                                                : normal_;
  if (!picture.empty()) view.setImage(picture);
  // Without a picture of its own a control that cannot be used is shown faded.
  Color color = view.color();
  // The button owns the view's alpha: each call writes 128 or 255 over whatever was set there,
  // while red, green and blue are kept.
  color.a = !interactable_ && disabled_.empty() ? 128 : 255;
  view.setColor(color);
}

// ---- Toggle

void Toggle::setGroup(ToggleGroup* group) {
  // Leaving the old group also sweeps out references to toggles that are gone. Because removal
  // comes first, joining the same group again makes no duplicate entry. Joining changes no
  // toggle's state.
  if (ToggleGroup* old = group_)
    std::erase_if(old->toggles_, [this](const Ref<Toggle>& t) { return t.get() == this || !t; });
  group_ = group;
  if (group) group->toggles_.push_back(this);
}

void Toggle::setIsOn(bool on, bool notify) {
  // Only turning on goes through the group. Turning off from code is applied directly, so it can
  // leave a group with none on; allowSwitchOff is tested for clicks only.
  if (on && group_) group_->turnOn(*this, notify);
  else apply(on, notify);
}

void Toggle::apply(bool on, bool notify) {
  // Setting the state it already has calls no listener. On a real change the check mark is updated
  // first, so listeners find it in its new state.
  if (on == on_) return;
  on_ = on;
  applyLook();
  if (!notify) return;
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(on);
}

void Toggle::applyLook() {
  if (SceneObject* mark = checkmark_.get()) mark->setActive(on_);
}

void Toggle::onPointerDown(const PointerEvent& event) {
  if (ScrollList* list = ScrollList::around(object())) list->onPointerDown(event);
}

void Toggle::onPointerUp(const PointerEvent& event) {
  if (ScrollList* list = ScrollList::around(object())) list->onPointerUp(event);
}

void Toggle::onClick(const PointerEvent&) {
  if (!interactable) return;
  if (ScrollList* list = ScrollList::around(object()); list && list->lastTouchWasDrag()) return;
  if (on_ && group_ && !group_->allowSwitchOff) return;  // one of a group stays on
  setIsOn(!on_);
}

void ToggleGroup::onDestroy() {
  // Toggles hold a plain pointer to their group. Without this reset, one that outlives the group
  // would call into a destroyed object on its next setIsOn(true).
  for (const auto& toggle : toggles_)
    if (Toggle* t = toggle.get()) t->group_ = nullptr;
  toggles_.clear();
}

Toggle* ToggleGroup::activeToggle() const {
  for (const auto& toggle : toggles_)
    if (toggle && toggle->isOn()) return toggle.get();
  return nullptr;
}

// The loop runs over a copy because a listener may move toggles in or out of the group. It calls
// apply and not setIsOn, which would lead back here. With A on and B pressed, A's listeners hear
// false while neither is on, then B's hear true.
void ToggleGroup::turnOn(Toggle& toggle, bool notify) {
  // The others report off before the new one reports on.
  for (const auto& other : std::vector<Ref<Toggle>>(toggles_))
    if (other && other.get() != &toggle) other->apply(false, notify);
  toggle.apply(true, notify);
}

// ---- Slider

float Slider::normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

void Slider::setValue(float value, bool notify) {
  // std::clamp needs its lower bound first, hence the sorting of the two limits.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) value = std::round(value);
  // Dragging within one whole step ends here, so listeners are called only when the value really
  // moves.
  if (value == value_) return;
  value_ = value;
  if (!notify) return;
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(value_);
}

void Slider::setFromPoint(Vec2 point) {
  const Rect r = screenRect();
  if (r.width <= 0) return;
  // On a track from x = 100 with width 200, a point at 150 gives 0.25, or 2.5 in a range of 0 to
  // 10; wholeNumbers then makes it 3. Points beyond either end give the limit.
  setValue(minValue + std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::addToKey(FrameKey& key) const {
  key.add(normalizedValue());
  key.add(trackColor);
  key.add(fillColor);
  key.add(handleColor);
}

void Slider::draw(UiPaint& paint, const Rect& rect) {
  const float trackHeight = std::max(2.0f, rect.height * 0.3f);
  const Rect track{rect.x, rect.centerY() - trackHeight / 2, rect.width, trackHeight};
  paint.painter.fillRect(track, trackColor.fadedBy(paint.alpha));
  paint.painter.fillRect({track.x, track.y, track.width * normalizedValue(), track.height},
                         fillColor.fadedBy(paint.alpha));
  const float handle = rect.height;
  // The handle is half as wide as it is high and centred on the value, so at both ends it reaches
  // a quarter of its height beyond the rectangle.
  paint.painter.fillRect({rect.x + rect.width * normalizedValue() - handle / 4, rect.y, handle / 2, handle},
                         handleColor.fadedBy(paint.alpha));
}

// ---- Input field

void InputField::setText(std::string text) {
  // Outside text: valid UTF-8, one line, within the limit.
  std::u32string chars = utf8::decode(text);
  std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  // The limit counts code points, not bytes, so the cut never splits a character's encoding.
  if (characterLimit > 0 && chars.size() > std::size_t(characterLimit)) chars.resize(std::size_t(characterLimit));
  std::string cleaned = utf8::encode(chars);
  if (cleaned == text_) return;
  text_ = std::move(cleaned);
  changed();
}

void InputField::endEdit() {
  if (!editing_) return;
  // Cleared before the listeners run: one that calls endEdit again returns at once, and one that
  // calls beginEdit starts an edit that lasts.
  editing_ = false;
  const auto listeners = endListeners_;
  for (const auto& listener : listeners) listener(text_);
}

void InputField::changed() {
  const auto listeners = changeListeners_;
  // A listener may call setText, which starts a nested round. That ends once the cleaned text
  // equals the current one, as setText then returns early.
  for (const auto& listener : listeners) listener(text_);
}

void InputField::update() {
  if (!editing_) return;
  Input& input = runtime().input();
  if (input.keyPressed(keys::Backspace) && !text_.empty()) {
    // Decoding first removes a whole code point; dropping the last byte would leave a broken
    // sequence after a character such as é.
    std::u32string chars = utf8::decode(text_);
    chars.pop_back();
    text_ = utf8::encode(chars);
    changed();
  }
  if (!input.typedText().empty()) setText(text_ + input.typedText());
  // Enter comes last, so text typed in the same frame is already included when the end listeners
  // are told.
  if (input.keyPressed(keys::Enter)) endEdit();
}

void InputField::addToKey(FrameKey& key) const {
  if (editing_) key.changesEveryFrame();  // the caret blinks
  // For a masked field the dots go in, so the key follows the number of characters and not which
  // ones they are.
  key.addText(shownText());
  key.addText(placeholder);
  addStyleToKey(key, style);
  key.add(background);
  key.add(placeholderColor);
}

std::string InputField::shownText() const {
  if (!masked) return text_;
  std::string dots;
  for (std::size_t i = utf8::length(text_); i > 0; --i) dots += "\u2022";
  return dots;
}

void InputField::draw(UiPaint& paint, const Rect& rect) {
  paint.painter.fillRect(rect, background.fadedBy(paint.alpha));
  const float margin = 8 * paint.scale;
  const Rect inner{rect.x + margin, rect.y, std::max(0.0f, rect.width - 2 * margin), rect.height};
  TextStyle shown = style;
  shown.wrap = false;
  shown.richText = false;  // what a player types is never markup
  if (text_.empty()) shown.color = placeholderColor;
  const std::string drawn = shownText();
  picture_.draw(paint, inner, text_.empty() ? placeholder : drawn, shown);
  if (editing_ && std::fmod(paint.realTime, 1.0) < 0.5) {  // a blinking caret after the text
    // The width is measured at the pixel size, since the caret is placed in pixels: style size 20
    // at scale 1.5 is measured as 30. It is capped at the inner width so that a long text does not
    // push the caret far out of the field. An empty field puts the caret at its start, over the
    // placeholder.
    const float width = text_.empty() || !paint.text ? 0 : std::min(inner.width, paint.text->preferredWidth(drawn, [&] {
      TextStyle s = shown;
      s.size = std::max(1, int(std::lround(float(style.size) * paint.scale)));
      return s;
    }()));
    const float x = style.rightToLeft ? inner.right() - width - 2 : inner.x + width + 1;
    paint.painter.fillRect({x, rect.y + rect.height * 0.2f, std::max(1.0f, 2 * paint.scale), rect.height * 0.6f},
                           style.color.fadedBy(paint.alpha));
  }
}

// ---- Overlay, touch block, waiting indicator

void Overlay::draw(UiPaint& paint, const Rect& rect) {
  if (mode == Mode::Blur) {
    // What is drawn so far, reduced, smoothed and drawn back enlarged with linear filtering.
    const Image shot = paint.painter.target().capture();
    constexpr int kFactor = 4;
    const Image soft = softBlur(shot, kFactor);
    // The ratios come from the size softBlur actually returned, so rect maps to the matching part
    // of the small picture. If 1280 pixels became 320, sx is 0.25 and x = 400 is read from 100.
    const float sx = float(soft.width()) / float(std::max(1, shot.width()));
    const float sy = float(soft.height()) / float(std::max(1, shot.height()));
    paint.painter.drawImageSmooth(soft, {rect.x * sx, rect.y * sy, rect.width * sx, rect.height * sy}, rect,
                                  Color::white().fadedBy(paint.alpha));
  }
  // The tint is laid on in both modes, in Blur over the softened picture.
  paint.painter.fillRect(rect, tint.fadedBy(paint.alpha));
}

void TouchBlocker::draw(UiPaint& paint, const Rect&) {
  // At 0 there is nothing to draw, but touches are still blocked, as containsPoint does not look
  // at dim.
  if (dim == 0) return;
  const Canvas* canvas = canvasOf(object());
  // The veil covers the canvas's whole screen and not the rectangle passed in, so the margins
  // outside the safe area are dimmed as well.
  if (canvas) paint.painter.fillRect(canvas->screenRect(), Color{0, 0, 0, dim}.fadedBy(paint.alpha));
}

Image ringImage(int size, float thickness, Color color) {
  Image ring(size, size);
  // Size 96 and thickness 0.22 give radii of 48 and 37.44. Distances are taken from pixel centres,
  // hence the 0.5 below; a pixel 47.5 from the middle gets half coverage.
  const float outer = float(size) / 2, inner = outer * (1 - std::clamp(thickness, 0.0f, 1.0f));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(float(x) + 0.5f - outer, float(y) + 0.5f - outer);
      // One pixel of soft edge on both sides.
      const float coverage = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
      if (coverage > 0) ring.setPixel(x, y, color.fadedBy(coverage));
    }
  return ring;
}

// The colour is baked into the ring once, so draw tints with white and applies only the alpha.
WaitingIndicator::WaitingIndicator(Color color) : ring_(ringImage(96, 0.22f, color)) {}

void WaitingIndicator::draw(UiPaint& paint, const Rect& rect) {
  const float side = std::min(rect.width, rect.height);
  const Rect square{rect.centerX() - side / 2, rect.centerY() - side / 2, side, side};
  FillOptions fill;
  fill.amount = 0.75f;
  // The angle follows from the time alone, so no state is kept between frames: at 10.25 seconds
  // and one turn per second it is 90 degrees. Whole turns are dropped while still in double,
  // before the narrowing to float could cost precision at large times.
  fill.startDegrees = float(std::fmod(paint.realTime * turnsPerSecond, 1.0) * 360.0);
  paint.painter.drawFilled(ring_, square, fill, Color::white().fadedBy(paint.alpha));
}

}  // namespace platform
