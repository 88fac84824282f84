#pragma once
// The look shared by the menu screens: colours, rounded panel and button
// pictures drawn in code, and small builders for texts, buttons and panels on
// a canvas (reference 1280 x 720). Sizes keep every tap target at least 44 px
// and every text at least 14 px high in the phone shape (scale 0.54).
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/ref.h"
#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/view/image.h"
#include "platform/view/text_style.h"

namespace platform {
class Button;
class SceneObject;
class TextView;
}  // namespace platform

namespace ui {

inline constexpr platform::Color kIvory = platform::Color::hex(0xF5ECD7);
inline constexpr platform::Color kGold = platform::Color::hex(0xE2B65E);
inline constexpr platform::Color kMuted = platform::Color::hex(0xBFB39A);
inline constexpr platform::Color kPanel = platform::Color::hex(0x1B2420, 236);
inline constexpr platform::Color kPanelInner = platform::Color::hex(0x26322C);
inline constexpr platform::Color kPrimary = platform::Color::hex(0xA8322A);
inline constexpr platform::Color kSecondary = platform::Color::hex(0x356352);
inline constexpr platform::Color kWood = platform::Color::hex(0x6B4A2E);
inline constexpr platform::Color kChosen = platform::Color::hex(0xC9A14A);

inline constexpr platform::Color kSwitchOff = platform::Color::hex(0x59625D);
inline constexpr platform::Color kChipIdle = platform::Color::hex(0x3A4640);

inline constexpr float kButtonHeight = 88;  // 47 px in the phone shape
inline constexpr int kTextSize = 32;        // 17 px in the phone shape
inline constexpr int kSmallTextSize = 28;   // 15 px in the phone shape

// A white rounded rectangle with a soft vertical shade, tinted by the controls.
platform::Image RoundedPicture(int width, int height, int radius);

// The picture was made by the kit (a rounded picture or a die face).
bool IsKitPicture(const platform::Image& picture);
// The colour (its red, green and blue) is one of the kit's palette.
bool IsKitColour(platform::Color color);

// A die face 1..6 with pips, of size x size pixels.
platform::Image DieFace(int face, int size);

// A canvas root of a screen (drawn above the 3D table).
platform::SceneObject& ScreenRoot(platform::Scene& scene, std::string name, int order = 10);
// A child with a rectangle.
platform::SceneObject& Part(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout);
// A rounded panel of the given colour.
platform::SceneObject& Panel(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                             platform::Vec2 size, platform::Color color = kPanel);

platform::TextStyle Style(int size, platform::Color color = kIvory, bool bold = false,
                          platform::HorizontalAlign align = platform::HorizontalAlign::Center);
// A text that shows a key's text in the current language, re-translated after a language change.
platform::TextView& KeyText(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                            std::string key, const platform::TextStyle& style);
// A plain text (names, numbers): never read as markup, right to left in Persian.
platform::TextView& PlainText(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                              std::string text, const platform::TextStyle& style);
// Shows a plain text in the current language's direction.
void SetPlainText(platform::TextView& view, std::string text);

// A click that runs a screen's operation while the screen is there (nothing once it is gone).
template <class Screen>
std::function<void()> Run(Screen& screen, void (Screen::*operation)()) {
  return [target = platform::Ref<Screen>(screen), operation] {
    if (Screen* open = target.get()) (open->*operation)();
  };
}

// A rounded button of the given size with a label child "Label" (a key when labelKey is set).
platform::Button& TextButton(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                             platform::Vec2 size, platform::Color color, std::string label, bool labelIsKey,
                             std::function<void()> onClick, int textSize = kTextSize);

// For a right-to-left language: mirrors the layout of everything below root
// (not root itself, nor parts tagged "DontMirror") from left to right, so that
// a screen reads from the right; root is tagged "Mirrored".
void MirrorForRightToLeft(platform::SceneObject& root);
// After a language change, for a screen that stays (the main menu): mirrors
// or unmirrors it when the reading direction has changed.
void FollowReadingDirection(platform::SceneObject& root);
// The current language reads right to left.
bool RightToLeft();

}  // namespace ui
