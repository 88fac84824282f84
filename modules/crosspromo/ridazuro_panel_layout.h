#pragma once
// The recommended-apps panel's objects below a menu canvas: the background,
// the title, the apps page (three icons with names), the rate page (question,
// five stars, accept button) and the thank-you page, bound to the panel.
namespace platform {
class SceneObject;
}

namespace RidAzuroModule::GUI {

inline constexpr const char* kPanelName = "RecPanel";

// Builds the panel under parent at the bottom, between the menu's two button
// columns and below the table; returns the panel's object.
platform::SceneObject& BuildRidAzuroPanel(platform::SceneObject& parent);

}  // namespace RidAzuroModule::GUI
