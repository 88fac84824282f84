/*
 * Builds the scenes of the alert, the info and the input popup. Each builder creates a root with a
 * canvas, attaches the popup's behaviour, and adds blur, panel, texts and controls. The texts are
 * created empty, and the behaviours fill them in start() by looking up paths such as "Panel/txt",
 * so the part names here are a contract with those classes. Clicks reach the behaviour through
 * weak references.
 */
#include "shell/popups/popup_scenes.h"

#include <algorithm>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/platform_bridge/iphonex_wrapper.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popup_info.h"
#include "shell/popups/popup_input.h"
#include "shell/popups/popup_view.h"
#include "shell/ui/ui_kit.h"

namespace {

using platform::Color;
using platform::RectLayout;
using platform::SceneObject;
using platform::TextStyle;
using platform::Vec2;

// Popups are drawn over every screen; the info stands below an alert or input.
constexpr int kPopupOrder = 100;
// The lower order keeps an info beneath an alert or input that is open at the same time.
constexpr int kInfoOrder = 90;

// The screen kit's look: its panel, buttons and text styles.
constexpr Color kHeadline = ui::kGold;
constexpr Color kText = ui::kIvory;
constexpr Color kSmallText = ui::kMuted;
constexpr Color kOk = ui::kPrimary;
constexpr Color kCancel = ui::kSecondary;
constexpr Color kIgnore = ui::kWood;

using ui::Part;

TextStyle Style(int size, Color color, bool bold = false) { return ui::Style(size, color, bold); }

void Text(SceneObject& parent, std::string name, const RectLayout& layout, const TextStyle& style) {
  Part(parent, std::move(name), layout).addComponent<platform::TextView>(std::string{}, style);
}

// The root's name tells the popups apart: an alert and its game-over variant share one class but
// get different names here.
SceneObject& Root(platform::Scene& scene, std::string name, int order) {
  SceneObject& root = scene.createObject(std::move(name));
  root.addComponent<platform::Canvas>().setOrder(order);
  iPhoneX_Wrapper::AttachTo(root);
  return root;
}

// Keeps touches off whatever lies below a modal popup.
void Veil(SceneObject& root) { Part(root, "Veil", RectLayout::filling()).addComponent<platform::TouchBlocker>(); }

// Starts inactive; the popup's start() passes the block's blur flag to SetBlur().
void Blur(SceneObject& root) {
  SceneObject& blur = Part(root, "Blur", RectLayout::filling());
  blur.addComponent<platform::Overlay>(platform::Overlay::Mode::Blur, Color{0, 0, 0, 110});
  blur.setActive(false);
}

// The fixed child name "Panel" is the prefix of the paths the behaviours use.
SceneObject& Panel(SceneObject& root, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
  return ui::Panel(root, "Panel", RectLayout::centredAt(anchor, size), size);
}

// A button with its label; the click runs the popup's operation while the popup is there.
template <class Popup>
void PopupButton(SceneObject& panel, std::string name, std::string label, Color color, Popup& popup,
                 void (Popup::*operation)()) {
  using namespace popupview;
  // Every button starts centred on the panel's bottom edge. ArrangeButtons(), called from the
  // popup's start(), has to place them.
  SceneObject& button = Part(panel, std::move(name), RectLayout::centredAt({0.5f, 1}, {kButtonWidth, kButtonHeight}));
  // The corner radius is half the height but at most 24, so a button 40 high would get 20 and one
  // 90 high would get 24.
  button.addComponent<platform::ImageView>(
      ui::RoundedPicture(int(kButtonWidth), int(kButtonHeight), int(std::min(kButtonHeight / 2, 24.0f))), color);
  // The click may outlive the popup, so the target is checked at the time of the call. The
  // operation is a member pointer, which lets one template serve both the alert and the input.
  button.addComponent<platform::Button>().addClickListener([target = platform::Ref<Popup>(popup), operation] {
    if (Popup* open = target.get()) (open->*operation)();
  });
  Text(button, std::move(label), RectLayout::filling(6), Style(30, ui::kIvory, true));
}

}  // namespace

void BuildAlertScene(platform::Scene& scene, std::shared_ptr<Popups> popups, bool gameOver) {
  SceneObject& root = Root(scene, gameOver ? "PopupGameover_UI" : "PopupAlert_UI", kPopupOrder);
  // The behaviour is attached before the panel exists. Its start() looks up the panel's parts, so
  // it must not run until this function has finished.
  PopupAlert& alert = root.addComponent<PopupAlert>(std::move(popups));
  Veil(root);
  Blur(root);
  SceneObject& panel = Panel(root, {popupview::kPanelWidth, popupview::kPanelHeight});
  Text(panel, "headline", {{0, 0}, {1, 0}, {30, 24}, {-30, 84}}, Style(40, kHeadline, true));
  // The text stretches with the panel, from 96 below its top to 190 above its bottom. The small
  // line begins 184 above the bottom, which leaves a gap of 6 between them.
  Text(panel, "txt", {{0, 0}, {1, 1}, {40, 96}, {-40, -190}}, Style(30, kText));
  Text(panel, "txt2", {{0, 1}, {1, 1}, {40, -184}, {-40, -122}}, Style(24, kSmallText));
  // Both operations answer 1; okGameover leaves the table's controls hidden, whereas ok shows them
  // again.
  PopupButton(panel, "btn_ok", "okText", kOk, alert, gameOver ? &PopupAlert::okGameover : &PopupAlert::ok);
  PopupButton(panel, "btn_cancel", "cancelText", kCancel, alert, &PopupAlert::cancel);
  PopupButton(panel, "btn_ignore", "ignoreText", kIgnore, alert, &PopupAlert::ignore);
  // The result of a game has no third button: its answer must lead on to the result screens.
  if (gameOver) panel.child("btn_ignore")->setActive(false);
}

void BuildInfoScene(platform::Scene& scene, std::shared_ptr<Popups> popups) {
  SceneObject& root = Root(scene, "PopupInfo_UI", kInfoOrder);
  PopupInfo& info = root.addComponent<PopupInfo>(std::move(popups));
  // There is no veil here, unlike in the other two popups, so the info adds no touch blocker over
  // the screen below.
  Blur(root);
  SceneObject& panel = Panel(root, {760, 150}, {0.5f, 0.5f});
  // A tap on the info closes it before its time.
  panel.addComponent<platform::Button>().addClickListener([target = platform::Ref<PopupInfo>(info)] {
    if (PopupInfo* open = target.get()) open->end();
  });
  Text(panel, "txt", RectLayout::filling(20), Style(34, kText));
  // PopupInfo::start() hides this text, and the remaining seconds are not written to it.
  Text(panel, "countertxt", RectLayout::centredAt({1, 0}, {60, 40}, {-40, 30}), Style(24, kSmallText));
}

void BuildInputScene(platform::Scene& scene, std::shared_ptr<Popups> popups) {
  SceneObject& root = Root(scene, "Popup", kPopupOrder);
  PopupInput& input = root.addComponent<PopupInput>(std::move(popups));
  Veil(root);
  Blur(root);
  SceneObject& panel = Panel(root, {popupview::kPanelWidth, popupview::kPanelHeight});
  Text(panel, "headline", {{0, 0}, {1, 0}, {30, 24}, {-30, 84}}, Style(40, kHeadline, true));
  Text(panel, "txt", {{0, 0}, {1, 0}, {40, 92}, {-40, 136}}, Style(24, kSmallText));
  // The field is 80 high and starts 14 below the small line, which ends at 136.
  SceneObject& field = Part(panel, "input", {{0, 0}, {1, 0}, {60, 150}, {-60, 230}});
  auto& inputField = field.addComponent<platform::InputField>();
  inputField.style.size = 34;
  // Carries the field's text into the popup whenever editing ends, including when OKPressed() ends
  // it. OK would otherwise answer with the length of the older text.
  inputField.addEndEditListener([target = platform::Ref<PopupInput>(input)](const std::string& text) {
    if (PopupInput* open = target.get()) open->InputEnd(text);
  });
  PopupButton(panel, "btn_ok", "okText", kOk, input, &PopupInput::OKPressed);
  PopupButton(panel, "btn_cancel", "cancelText", kCancel, input, &PopupInput::CancelPressed);
}
