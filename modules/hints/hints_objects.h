#pragma once
// Where the hints module enters the scenes: the service object of "Main"
// with its built-in documents, a hint panel on a text view, and the ticker's
// scene "UI_HintsTicker" (a layout of its own, opened by tests and tools).
namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace HintsManager {

inline constexpr const char* kHintsObjectName = "HintsManager";
inline constexpr const char* kHeaderDefaultResource = "Hints/hintsHeaderDefault";
inline constexpr const char* kBodyDefaultResource = "Hints/hintsFileDefault";
inline constexpr const char* kTickerScene = "UI_HintsTicker";
inline constexpr const char* kTickerRoot = "HintsTicker_UI/Ticker";
inline constexpr const char* kTickerStrip = "HintsTicker_UI/Ticker/Strip";

// Adds the hints service to the scene being built, with the packaged header and hint document.
void BuildHintsObjects(platform::Scene& scene);
// Puts a hint panel on host that writes into the text view of textObject and shows that object
// (host stays active while the text may still be hidden, as the menu's ticker text is).
void AttachHintsPanel(platform::SceneObject& host, platform::SceneObject& textObject);
// The ticker's scene: a masked strip across the middle of the screen with two separators.
void BuildHintsTickerScene(platform::Scene& scene);

}  // namespace HintsManager
