#pragma once
// The scenes of the profile hub, the about, invite and manual screens and
// the notification hint, and the paths of their buttons.
#include <memory>

#include "shell/profil/profile_services.h"

namespace platform {
class Runtime;
}

namespace profile_layout {

inline constexpr const char* kProfil = "Profil_UI/Panel";
inline constexpr const char* kInfo = "Info_UI/Panel";
inline constexpr const char* kInvite = "Invite_UI/Panel";
inline constexpr const char* kManual = "Manual_UI/Panel";
inline constexpr const char* kPnHint = "PnHint_UI/Panel";

}  // namespace profile_layout

// Registers "UI_Profil", "UI_Info", "UI_Invite", "UI_Manual" and "UI_PnHint".
void RegisterProfileScenes(platform::Runtime& runtime, std::shared_ptr<ProfileServices> services);
