#pragma once
// The scene of the account screen ("UI_PlayerProfile") and the paths of its parts.
#include <string>

namespace platform {
class Scene;
}

namespace player_profile_layout {

inline constexpr const char* kRoot = "PlayerProfile_UI";
inline constexpr const char* kPanel = "PlayerProfile_UI/Panel";
inline constexpr const char* kBack = "PlayerProfile_UI/Panel/btn_back";
// The view groups.
inline constexpr const char* kPlayerGroup = "PlayerProfile_UI/Panel/playergroup";
inline constexpr const char* kAccountGroup = "PlayerProfile_UI/Panel/accountgroup";
inline constexpr const char* kIconGroup = "PlayerProfile_UI/Panel/icongroup";
inline constexpr const char* kGuestGroup = "PlayerProfile_UI/Panel/guestgroup";
// The player: avatar, display name, the button of the avatar chooser.
inline constexpr const char* kPlayerImg = "PlayerProfile_UI/Panel/playergroup/playerImg";
inline constexpr const char* kPlayerName = "PlayerProfile_UI/Panel/playergroup/playername";
inline constexpr const char* kNewIcon = "PlayerProfile_UI/Panel/playergroup/btn_avatar";
// The display-name field and the form rows (each row's tap-to-edit value is "<row>/Value").
inline constexpr const char* kNameRow = "PlayerProfile_UI/Panel/accountgroup/Form/panelName";
inline constexpr const char* kUsernameRow = "PlayerProfile_UI/Panel/accountgroup/Form/panelUsername";
inline constexpr const char* kMailRow = "PlayerProfile_UI/Panel/accountgroup/Form/panelMail";
inline constexpr const char* kPasswordRow = "PlayerProfile_UI/Panel/accountgroup/Form/panelPasswort";
inline constexpr const char* kNameField = "PlayerProfile_UI/Panel/accountgroup/Form/panelName/Value";
inline constexpr const char* kUsernameField = "PlayerProfile_UI/Panel/accountgroup/Form/panelUsername/Value";
inline constexpr const char* kMailField = "PlayerProfile_UI/Panel/accountgroup/Form/panelMail/Value";
inline constexpr const char* kPasswordField = "PlayerProfile_UI/Panel/accountgroup/Form/panelPasswort/Value";
inline constexpr const char* kUsermailName = "PlayerProfile_UI/Panel/accountgroup/usermailname";
// The buttons of the form.
inline constexpr const char* kRegister = "PlayerProfile_UI/Panel/accountgroup/Register";
inline constexpr const char* kRegisterText = "PlayerProfile_UI/Panel/accountgroup/Register/Label";
inline constexpr const char* kLogin = "PlayerProfile_UI/Panel/accountgroup/Login";
inline constexpr const char* kAbbrechen = "PlayerProfile_UI/Panel/accountgroup/Abbrechen";
inline constexpr const char* kDeleteAcc = "PlayerProfile_UI/Panel/accountgroup/DeleteAcc";
// The avatar chooser: toggle n - 1 of avatar n, and its OK.
inline constexpr const char* kIcons = "PlayerProfile_UI/Panel/icongroup/Icons";
inline constexpr const char* kIconOk = "PlayerProfile_UI/Panel/icongroup/btn_ok";
// The distance between the form's rows.
inline constexpr float kRowStep = 100;
// The width of the form's buttons along the panel's bottom.
inline constexpr float kFormButtonWidth = 360;
// The path of the toggle of avatar index i (0..7).
inline std::string IconPath(int i) { return std::string(kIcons) + "/Icon" + std::to_string(i); }

}  // namespace player_profile_layout

// Builds "UI_PlayerProfile".
void BuildPlayerProfileScene(platform::Scene& scene);
