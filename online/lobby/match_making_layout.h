#pragma once
// The lobby scene "UI_MatchMaking": over the table, one panel with the
// headline and back button, the two seats (avatar and name), the progress bar
// of the countdowns, the info panel and the start/cancel and invite buttons.
// Reference 1280 x 720; the phone shape scales it.
#include "platform/runtime/runtime.h"

namespace lobby_layout {

// The parts' paths below the screen's root ("MatchMaking_UI").
inline constexpr const char* kMainPanel = "Panel";
inline constexpr const char* kInfoPanel = "Panel/infoPanel";
inline constexpr const char* kInfoText = "Panel/infoPanel/infoTxt";
inline constexpr const char* kStartCancel = "Panel/ButtonStartAbbruch";
inline constexpr const char* kButtonText = "Panel/ButtonStartAbbruch/label";
inline constexpr const char* kInvite = "Panel/Invite";
inline constexpr const char* kBack = "Panel/btn_back";
inline constexpr const char* kProgressFill = "Panel/timeSlider/Fill";
inline constexpr std::string_view kSeatName = "Panel/PlayerName";      // followed by the seat 0 or 1
inline constexpr std::string_view kSeatAvatar = "Panel/PlayerAvatar";  // followed by the seat 0 or 1

// Builds the lobby scene; its screen object, MatchMaking, starts the connection.
void BuildMatchMakingScene(platform::Scene& scene);

}  // namespace lobby_layout
