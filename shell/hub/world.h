#pragma once
// The application's hub: the single object of the first scene "Main" that
// runs the start-up sequence and serves every screen (match flags, the back
// key, main-menu visibility, scene navigation, sounds, vibration, blur, touch
// block, avatars, popups, the invitation event).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/sounds.h"
#include "shell/results/player_statistics.h"
#include "simulation/enums.h"

class World : public platform::Behaviour, public WorldMatchFlags {
 public:
  // Screen codes of the back key.
  static constexpr int SCREEN_STATS = 1, SCREEN_SETTINGS = 2, SCREEN_PROFIL = 3, SCREEN_MANUAL = 4,
                       SCREEN_INVITE = 5, SCREEN_INFO = 6, SCREEN_INGAME = 7, SCREEN_FAIRDICE = 8,
                       SCREEN_PLAYERPROFIL = 9, SCREEN_HIGHSCORE = 10, SCREEN_MATCHES = 11, SCREEN_FRIENDS = 12,
                       SCREEN_FRIENDSINFO = 13, SCREEN_MATCHMAKING = 14, SCREEN_GAMERESULT = 15,
                       SCREEN_POPUPINFO = 16;
  static constexpr float PLAYED_60 = 3600, PLAYED_30 = 1800, PLAYED_10 = 600, PLAYED_5 = 300;

  static World* getInstance();
  static inline int oldscreen = 1;
  static inline bool analytics_up = false;

  // The invitation event: every open screen subscribes while it is open.
  using OnInvited = std::function<void()>;
  static int SubscribeInvited(OnInvited handler);
  static void UnsubscribeInvited(int token);
  static void Invited();

  // Match (the flags multiplayer, continueGame, saveGame, expertMode are inherited).
  bool GameOver = false;
  bool GivenUp = true;
  int WinnerColor = 0;
  int GameValue = 0;
  int CubeMultiplier = 1;
  int MyExpertPoints = 0;
  int OppExpertPoints = 0;
  sim::EndReason endReason = sim::EndReason::Normal;
  int onlinewon = 0, onlinelost = 0;
  std::string botname;
  int botavatar = -1;
  bool startNewMultiplayerGame = false;
  std::map<std::string, std::string> pushdic;
  std::string userinput;

  // Navigation.
  bool in_mainmenu = false;
  bool in_profilscreen = false;
  bool fromMatchmakingScreen = false, fromResultScreen = false, fromMatchesScreen = false, fromGameUI = false;
  bool animactive = true;
  bool once = false;
  bool afterstart = false;
  bool hintspaused = false;
  bool ForceFastRendering = false;

  // Devices and scene objects.
  bool isOldDevice = false;
  platform::Ref<platform::SceneObject> Waiting, touchblock, blurObj, mainMenuUI, recPanel;
  int renderInterval = 1;
  float played60 = 0, played5 = 0;

  // Operations.
  void SetBlur(bool on);
  void SetTouchBlock(bool on);
  bool TouchBlockShown() const;
  void SetWaiting(bool on);
  void ShowHauptmenu();
  void HideHauptmenu();
  void LoadMatchMakingScreen();
  void JumpMenu(int from);
  void Quit();
  void playSound(Sounds sound);
  void stopSound();
  void Vibrate();
  void Fast(bool fast);
  static std::string GetAvatarTexture(std::string_view avatar, int nr);
  bool allLoaded() const { return introDone; }
  static bool ATTIsDeclined() { return false; }
  static void ShowATT() {}
  bool ShowPopupHint();
  bool NotNow();
  static bool isIphoneX() { return false; }
  void PauseWork(bool pause);
  static std::string GetLanguageName(int language);
  void Set_APP_VOSK();
  // The back key, as the platform delivers it.
  void HandleBackKey();
  // Asks the in-game controls to return to the main menu (they leave once it is allowed).
  void RequestBackToMainmenu();
  // The answers of a statistics read: to the open statistics screen, otherwise to the table.
  static void StatsOk(const PlayerStatistics& statistics);
  static void StatsError(const std::string& report);

  // Popups: opened only through the hub, with localisation keys and an answer.
  void makeAlert(int counter, std::string_view headline, std::string_view text, bool isKey, int buttons,
                 std::function<void(int)> answer);
  void makeAlert(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                 bool isKey, int buttons, std::function<void(int)> answer);
  void makeAlert2(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                  int buttons, std::function<void(int)> answer);
  void makePushAlert(std::string_view headline, std::string_view text, bool isKey, std::function<void(int)> ok,
                     std::function<void()> ignore);
  void makeInfo(int counter, std::string_view text, bool blur, std::function<void(int)> answer);
  void makeInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                 std::string_view initialText, std::function<void(int)> answer);
  void DeleteAlerts();
  void DeletePopups();

  bool introDone = false;  // the intro camera has finished (set by the main menu)

  void awake() override;
  void start() override;
  void update() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  platform::Routine StartRoutine();
  platform::Routine LoadTexts();
  platform::Routine PermissionRequest();
  bool duplicate_ = false;
};
