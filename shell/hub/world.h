#pragma once
// The application's hub: the single object of the first scene "Main" that
// runs the start-up sequence and serves every screen (match flags, the back
// key, main-menu visibility, scene navigation, sounds, vibration, blur, touch
// block, avatars, popups, the invitation event).
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/sounds.h"
#include "shell/intro/camera_manager.h"
#include "shell/intro/intro_animator.h"
#include "shell/match_start/runtime_config_container.h"
#include "shell/results/player_statistics.h"
#include "simulation/editor_assets.h"
#include "simulation/enums.h"

class World : public platform::Behaviour, public WorldMatchFlags {
 public:
  // Screen codes of the back key.
  static constexpr int SCREEN_STATS = 1, SCREEN_SETTINGS = 2, SCREEN_PROFIL = 3, SCREEN_MANUAL = 4, SCREEN_INVITE = 5,
                       SCREEN_INFO = 6, SCREEN_INGAME = 7, SCREEN_FAIRDICE = 8, SCREEN_PLAYERPROFIL = 9,
                       SCREEN_HIGHSCORE = 10, SCREEN_MATCHES = 11, SCREEN_FRIENDS = 12, SCREEN_FRIENDSINFO = 13,
                       SCREEN_MATCHMAKING = 14, SCREEN_GAMERESULT = 15, SCREEN_POPUPINFO = 16, SCREEN_PNHINT = 17;
  static constexpr float PLAYED_60 = 3600, PLAYED_30 = 1800, PLAYED_10 = 600, PLAYED_5 = 300;

  static World* getInstance();
  static inline int oldscreen = 1;
  // Set once the analytics service is up (the push service's start-up check may set it from its worker thread).
  static inline std::atomic<bool> analytics_up{false};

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
  platform::Ref<platform::SceneObject> mainCamera;
  platform::Ref<CameraManager> camManager;
  platform::Ref<IntroAnimator> mainCameraAnimator;
  int renderInterval = 1;
  double played60 = 0, played5 = 0;  // counted seconds towards the next 60- and 5-minute event

  // Operations.
  void SetBlur(bool on);
  void SetTouchBlock(bool on);
  bool TouchBlockShown() const;
  void SetWaiting(bool on);
  void ShowHauptmenu();
  void HideHauptmenu();
  void LoadMatchMakingScreen();
  // Hides the main menu and loads a screen on top; a screen that is not part
  // of the app yet is logged and the menu stays shown (false).
  bool OpenScreen(std::string_view scene);
  void JumpMenu(int from);
  void Quit();
  void playSound(Sounds sound);
  // A usage event with its parameters in order, to analytics (and attribution when asked).
  void AddEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters,
                bool withAttribution = false);
  // A usage event to the attribution service only.
  void SendAttribution(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values);
  // Counts this frame's time towards the play-time events (every frame, from update).
  void checkplayed60min();
  // Stores the counters and adds this run's uncounted play time to "played" (on pause and quit).
  void SavePlayed(bool pause);
  // Sets the one-way 10- and 30-minute flags from "played".
  void checkPlayed();
  // A new push token for attribution's uninstall tracking (nothing subscribes it).
  void OnTokenReceived(std::string_view token);
  // The attribution service's conversion-data callbacks (not registered; one log line each).
  void onConversionDataSuccess(std::string_view data);
  void onConversionDataFail(std::string_view error);
  void onAppOpenAttribution(std::string_view data);
  void onAppOpenAttributionFailure(std::string_view error);
  void stopSound();
  void Vibrate();
  void Fast(bool fast);
  static std::string GetAvatarTexture(std::string_view avatar, int nr);
  // The intro camera animation has ended.
  bool allLoaded() const;
  static bool ATTIsDeclined() { return false; }
  static void ShowATT() {}
  bool ShowPopupHint();
  bool NotNow();
  // Whether the view reports safe-area insets (a notched device).
  static bool isIphoneX();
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
  void makeAlert(int counter, std::string_view headline, std::string_view text, std::string_view textsmall, bool isKey,
                 int buttons, std::function<void(int)> answer);
  void makeAlert2(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                  int buttons, std::function<void(int)> answer);
  void makePushAlert(std::string_view headline, std::string_view text, bool isKey, std::function<void(int)> ok,
                     std::function<void()> ignore);
  void makeInfo(int counter, std::string_view text, bool blur, std::function<void(int)> answer);
  void makeInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                 std::string_view initialText, std::function<void(int)> answer);
  // The input popup for a password: it opens empty and draws one dot per character.
  void makePasswordInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                         std::function<void(int)> answer);
  void DeleteAlerts();
  void DeletePopups();

  // Match start (world_match.cpp).
  platform::Ref<Vestra::RuntimeConfigContainer> runtimeConfigContainer;
  // The entity template of a seat.
  static constexpr sim::AssetRefOf<sim::EntityPrototype> playerEntity = sim::EditorAssets::HumanPrototype;
  platform::Vec3 chipSize{0.04f, 0.008f, 0.04f};
  // Starts the local simulation of an offline match (against the computer or hot-seat).
  void CreateSinglePlayerGame();
  // Starts the networked simulation; false when the client is no longer in a relay room.
  bool CreateMultiPlayerGame();
  // A display name for an online computer player: "Player#" and ten hexadecimal digits.
  static std::string CreateBotName();
  // The name of bot number n (2,146,483,647 .. 2,147,483,647).
  static std::string BotName(long long n);
  // The first-games usage event of a match start.
  void UpdateStartStatistics();
  // The usage event of a won game (event 0).
  void SendNewEvent(int event);
  // The usage event of a game's start or end.
  void AddGameEvent(bool start, bool online);
  // Books an online game with the backend at its start (the pre-booked loss).
  void CreateStatisticsStart();
  // The backend account's id and display name sent with the player's start record.
  static std::string backendId();
  static std::string displayName();

  void awake() override;
  void start() override;
  void update() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  platform::Routine StartRoutine();
  platform::Routine LoadTexts();
  void ReadPlayed();
  // Stores "played5", "played60" and the grown "played"; returns the new total.
  double StorePlayed();
  bool duplicate_ = false;
  double countedSinceSave_ = 0;   // counted play time not yet in "played"
  double countedSinceStore_ = 0;  // counted play time since the counters were last stored
};
