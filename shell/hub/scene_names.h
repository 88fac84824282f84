/*
 * Holds the scene names the hub passes to the runtime for loading and unloading and compares with
 * the names of loaded scenes. A name must therefore equal the one the runtime knows the scene by.
 */
#pragma once
// Scene names and the screen codes the back key routes by.
namespace scenes {
inline constexpr const char* Main = "Main";
inline constexpr const char* Hauptmenu = "UI_Hauptmenu";
// The table's scene has no name in the hub's screen rows; the back key handling checks for it
// separately.
inline constexpr const char* Game = "UI_Game";
inline constexpr const char* GameSetup = "UI_Game_Setup";
inline constexpr const char* GameResult = "UI_Game_Result";
// Like GameSetup, matched by name in the back key handling before the screen rows are searched.
inline constexpr const char* Tournament = "UI_Tournament";
inline constexpr const char* Statistic = "UI_Statistic";
inline constexpr const char* Settings = "UI_Settings";
inline constexpr const char* Profil = "UI_Profil";
inline constexpr const char* Manual = "UI_Manual";
inline constexpr const char* Invite = "UI_Invite";
inline constexpr const char* Info = "UI_Info";
inline constexpr const char* FairDice = "UI_FairDice";
inline constexpr const char* PlayerProfile = "UI_PlayerProfile";
inline constexpr const char* Highscore = "UI_Highscore";
inline constexpr const char* Matches = "UI_Matches";
inline constexpr const char* Friends = "UI_Friends";
inline constexpr const char* FriendsInfo = "UI_FriendsInfo";
inline constexpr const char* MatchMaking = "UI_MatchMaking";
inline constexpr const char* PnHint = "UI_PnHint";
inline constexpr const char* PopupAlert = "UI_PopupAlert";
inline constexpr const char* PopupGameover = "UI_PopupGameover";
inline constexpr const char* PopupInfo = "UI_PopupInfo";
inline constexpr const char* PopupInput = "UI_PopupInput";
}  // namespace scenes
