#pragma once
// The UI controls: text, image (with tint, alpha and part fill), button,
// toggle and toggle group, slider, input field, dim or blur overlay and a
// waiting indicator. Each is a component on an object that also carries a
// UiRect; see canvas.h for layout, groups and touches.
#include <functional>
#include <string>
#include <vector>

#include "platform/view/canvas.h"
#include "platform/view/image.h"
#include "platform/view/painter.h"
#include "platform/view/text_renderer.h"
#include "platform/view/text_style.h"

namespace platform {

// Key codes the window layer queues besides letters and digits.
namespace keys {
constexpr int Backspace = 0x100;
constexpr int Enter = 0x101;
}  // namespace keys

// A text drawn into a rectangle, kept as a picture until text, style or size change.
class TextPicture {
 public:
  // Draws text in rect (pixels) with the style given in reference units.
  void draw(UiPaint& paint, const Rect& rect, const std::string& text, const TextStyle& style);
  int fontSize() const { return rendered_.fontSize; }

 private:
  std::string text_;
  TextStyle style_;
  float width_ = -1, height_ = -1, scale_ = -1;
  bool valid_ = false;
  RenderedText rendered_;
};

// Adds every field of a text style to a frame's key.
void addStyleToKey(FrameKey& key, const TextStyle& style);

class TextView : public Behaviour, public UiDrawable {
 public:
  explicit TextView(std::string text = {}, TextStyle style = {}) : text_(std::move(text)), style_(style) {}
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  TextStyle& style() { return style_; }
  const TextStyle& style() const { return style_; }
  void setColor(Color color) { style_.color = color; }
  // Right-to-left display (the localised texts of Persian switch it on).
  void setRightToLeft(bool on) { style_.rightToLeft = on; }
  // Width of the text on one line, in reference units (0 without a text renderer).
  float preferredWidth() const;
  // The size of the last drawing in pixels (after best fit), 0 before.
  int drawnFontSize() const { return picture_.fontSize(); }

  void draw(UiPaint& paint, const Rect& rect) override { picture_.draw(paint, rect, text_, style_); }
  void addToKey(FrameKey& key) const override {
    key.addText(text_);
    addStyleToKey(key, style_);
  }

 private:
  std::string text_;
  TextStyle style_;
  TextPicture picture_;
};

class ImageView : public Behaviour, public UiDrawable {
 public:
  ImageView() = default;
  explicit ImageView(Image image, Color color = Color::white()) : image_(std::move(image)), color_(color) {}
  // Without a picture it draws a plain rectangle of its colour.

  const Image& image() const { return image_; }
  void setImage(Image image) { image_ = std::move(image); }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  float alpha() const { return color_.a / 255.0f; }
  void setAlpha(float alpha);
  // Part fill: radial for rings, horizontal for bars. Off: the whole picture.
  void setFill(FillOptions fill) { fill_ = fill; }
  void clearFill() { fill_.reset(); }
  void setFillAmount(float amount);
  float fillAmount() const { return fill_ ? fill_->amount : 1; }

  void draw(UiPaint& paint, const Rect& rect) override;
  void addToKey(FrameKey& key) const override;

 private:
  Image image_;
  Color color_ = Color::white();
  std::optional<FillOptions> fill_;
};

class Button : public UiTarget {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Pictures shown on the ImageView of the same object while pressed or not
  // usable (an empty picture keeps the normal one; not usable then dims it).
  void setPictures(Image normal, Image pressed = {}, Image disabled = {});
  void addClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  // What a press does, from code.
  void click();
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onClick(const PointerEvent&) override;
  void awake() override { applyLook(); }

 private:
  void applyLook();
  bool interactable_ = true;
  bool pressed_ = false;
  Image normal_, pressedPicture_, disabled_;
  std::vector<std::function<void()>> listeners_;
};

class ToggleGroup;

class Toggle : public UiTarget {
 public:
  bool isOn() const { return on_; }
  // Sets the state; listeners hear of a change when notify is set. In a group,
  // turning on first turns the others off.
  void setIsOn(bool on, bool notify = true);
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_; }
  // The object shown while on (a check mark).
  void setCheckmark(SceneObject* mark) {
    checkmark_ = mark;
    applyLook();
  }
  bool interactable = true;
  void addChangeListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onClick(const PointerEvent&) override;
  void awake() override { applyLook(); }

 private:
  friend class ToggleGroup;
  void apply(bool on, bool notify);
  void applyLook();
  bool on_ = false;
  ToggleGroup* group_ = nullptr;  // the group clears it when it goes
  Ref<SceneObject> checkmark_;
  std::vector<std::function<void(bool)>> listeners_;
};

class ToggleGroup : public Behaviour {
 public:
  void onDestroy() override;
  // With switch-off allowed, pressing the toggle that is on turns it off.
  bool allowSwitchOff = false;
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  Toggle* activeToggle() const;

 private:
  friend class Toggle;
  void turnOn(Toggle& toggle, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

class Slider : public UiTarget, public UiDrawable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Color trackColor = Color::hex(0x9E9E9E), fillColor = Color::hex(0x1E88E5), handleColor = Color::white();

  float value() const { return value_; }
  void setValue(float value, bool notify = true);
  float normalizedValue() const;
  void addChangeListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void onPointerDown(const PointerEvent& event) override { setFromPoint(event.position); }
  void onPointerUp(const PointerEvent& event) override { setFromPoint(event.position); }
  void draw(UiPaint& paint, const Rect& rect) override;
  void addToKey(FrameKey& key) const override;

 private:
  void setFromPoint(Vec2 point);
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

class InputField : public UiTarget, public UiDrawable {
 public:
  // The text as it stands (also while editing).
  const std::string& text() const { return text_; }
  // Cut to the character limit.
  void setText(std::string text);
  std::string placeholder;
  // Most characters (code points) the field takes; 0: no limit.
  int characterLimit = 0;
  TextStyle style;
  Color background = Color::white();
  Color placeholderColor = Color::hex(0x9E9E9E);
  // A password field: one dot per character is drawn, never the text.
  bool masked = false;

  bool isEditing() const { return editing_; }
  void beginEdit() { editing_ = true; }
  // Ends editing and tells the end-of-edit listeners.
  void endEdit();
  void addEndEditListener(std::function<void(const std::string&)> listener) {
    endListeners_.push_back(std::move(listener));
  }
  void addChangeListener(std::function<void(const std::string&)> listener) {
    changeListeners_.push_back(std::move(listener));
  }

  void onClick(const PointerEvent&) override { beginEdit(); }
  // Takes the typed text and editing keys of the frame while editing.
  void update() override;
  void draw(UiPaint& paint, const Rect& rect) override;
  void addToKey(FrameKey& key) const override;

 private:
  void changed();
  // What is drawn: the text, or its dots when masked.
  std::string shownText() const;
  std::string text_;
  bool editing_ = false;
  std::vector<std::function<void(const std::string&)>> endListeners_;
  std::vector<std::function<void(const std::string&)>> changeListeners_;
  TextPicture picture_;
};

// Dims or blurs what was drawn before it, over its rectangle.
class Overlay : public Behaviour, public UiDrawable {
 public:
  enum class Mode { Dim, Blur };
  explicit Overlay(Mode mode = Mode::Blur, Color tint = Color{0, 0, 0, 110}) : mode(mode), tint(tint) {}
  Mode mode;
  Color tint;
  void draw(UiPaint& paint, const Rect& rect) override;
  void addToKey(FrameKey& key) const override {
    key.add(mode);
    key.add(tint);
  }
};

// A turning ring that shows that something is on its way.
class WaitingIndicator : public Behaviour, public UiDrawable {
 public:
  explicit WaitingIndicator(Color color = Color::white());
  float turnsPerSecond = 1;
  void draw(UiPaint& paint, const Rect& rect) override;

 private:
  Image ring_;
};

// A ring picture (for filled rings and indicators): thickness is a share of the radius.
Image ringImage(int size, float thickness, Color color = Color::white());

}  // namespace platform
